#include "core/platform/photo_pick_tools.h"

#include "core/misc_utils.h"
#include "core/platform/native_photos_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/io/files.h"
#include "engine/scene/scene.h"
#include "net/message_processor.h"
#include "net/oss_utils.h"
#include "util/log_utils.h"

REFLECT(PhotoPickTools, HotFixBaseInheritMono, CameraBtnClick, GalleryBtnClick, UploadAndModifyAvatar, CancelModifyHead)
REFLECT(PhotoPickMenuNode, Node, CameraBtnClick, GalleryBtnClick)

namespace {

/// The square in the middle of a photo, small enough to upload.
Picture AvatarOf(const Picture& photo) {
  using MiscUtils::kAvatarSide;
  const int side = std::min(photo.Width(), photo.Height());
  return photo.Cropped({(photo.Width() - side) / 2, (photo.Height() - side) / 2, side, side})
      .Scaled(kAvatarSide, kAvatarSide);
}

}  // namespace

Ref<PhotoPickTools> PhotoPickTools::Instance() { return SceneSingleton<PhotoPickTools>(); }

void PhotoPickTools::GetIt() {
  HOTFIX();
  persionalDataNode = NodeManager::GetNode(AvatarScreen::kNodeName);
}

AvatarScreen* PhotoPickTools::FindScreen() const { return dynamic_cast<AvatarScreen*>(persionalDataNode.Get()); }

void PhotoPickTools::CameraBtnClick() {
  HOTFIX();
  NativePhotosTool::Instance()->OpenSystemCamera({this, &PhotoPickTools::ProcessNewAvatarLocalPath});
}

void PhotoPickTools::GalleryBtnClick() {
  HOTFIX();
  NativePhotosTool::Instance()->PickSystemPhoto({this, &PhotoPickTools::ProcessNewAvatarLocalPath});
}

void PhotoPickTools::ProcessNewAvatarLocalPath(const std::string& path) {
  HOTFIX(path);
  if (path.empty()) return;
  NativePhotosTool::DecodePicked(path, MiscUtils::kAvatarSide, {this, [this](Picture photo) {
                                                                  headTexture = Texture::Create(AvatarOf(photo));
                                                                  if (AvatarScreen* screen = FindScreen()) {
                                                                    screen->SetHeadImg(
                                                                        std::make_shared<Sprite>(headTexture), true);
                                                                    screen->SetSomethingChangeStatus(true);
                                                                  }
                                                                }});
}

void PhotoPickTools::UploadAndModifyAvatar() {
  HOTFIX();
  if (!headTexture) return;
  OSSUtils::Instance()->UploadFileToOSS(headTexture->GetPicture().EncodeJpeg(), UploadFileType::User_Head,
                                        {this, &PhotoPickTools::UploadJpgResult});
}

void PhotoPickTools::UploadJpgResult(const std::string& url) {
  HOTFIX(url);
  headTexture = nullptr;
  SimpleUserInfoModel& profile = UserInfoModel::Instance()->simpleUserInfo;
  if (url.empty()) {
    if (AvatarScreen* screen = FindScreen()) screen->SetHeadImg(profile.headSprite, false);
    return Toast("头像上传失败，请稍后重试");
  }
  protocol::RequestResetUserInfo_C2S request;
  request.mutable_simpleinfo()->set_avatar(url);
  MessageProcessor::SendHttpMessage(request);
}

void PhotoPickTools::CancelModifyHead() {
  HOTFIX();
  Host()->Destroy();
}

void PhotoPickMenuNode::Init() {
  HOTFIX();
  Node::Init();
  PhotoPickTools::Instance()->GetIt();
}

void PhotoPickMenuNode::CameraBtnClick() {
  HOTFIX();
  PhotoPickTools::Instance()->CameraBtnClick();
  Close();
}

void PhotoPickMenuNode::GalleryBtnClick() {
  HOTFIX();
  PhotoPickTools::Instance()->GalleryBtnClick();
  Close();
}
