/*
 * Offers the places a share can go to and hands the choice to `ShareManager`, each action passing
 * through TryClose first so that it runs once at most.
 */
#include "home/sharing/share_node.h"

#include "core/platform/native_photos_tool.h"
#include "core/platform/third_party_sdk_manager.h"
#include "engine/ui/image.h"

REFLECT(ShareNode, Node, btnWechat, btnWechatRound, btnQQ, btnSave, shareImage, Share, SavePhotoClick, CloseClick)

void ShareNode::Open() {
  HOTFIX();
  Node::Open();
  const auto sdk = ThirdPartySdkManager::Instance();
  btnWechat->SetActive(sdk->IsWechatInstalled());
  btnWechatRound->SetActive(sdk->IsWechatInstalled());
  btnQQ->SetActive(sdk->IsQQInstalled());
}

void ShareNode::ShowPreview(const Preview& preview) {
  // The picture to show falls back to the local one, while the picture to save is independent of
  // both: a preview may show one and still hide the save button.
  const TexturePtr& picture = preview.picture ? preview.picture : preview.localPicture;
  shareImage->SetTexture(picture);
  shareImage->SetActive(picture != nullptr);
  saveTexture = preview.pictureToSave;
  btnSave->SetActive(saveTexture != nullptr);
}

// Each button acts only if it was the one to close the sheet, so a second tap while it leaves does nothing.

void ShareNode::Share(SharePlatform platform, WechatShareScene wechatScene) {
  HOTFIX(platform, wechatScene);
  if (!TryClose()) return;
  platform == SharePlatform::Wechat ? ShareManager::Instance()->Share(wechatScene) : ShareManager::Instance()->Share();
}

void ShareNode::SavePhotoClick() {
  HOTFIX();
  // The texture is tested first, so that a tap without one leaves the sheet open.
  if (saveTexture && TryClose()) NativePhotosTool::Instance()->SavePicture(saveTexture);
}

void ShareNode::CloseClick() {
  HOTFIX();
  if (TryClose()) ShareManager::Instance()->SendEvent(ShareResult::UserCancel);
}

bool ShareNode::TryClose() {
  if (IsLeaving()) return false;
  Close(true);
  // Asked again because Close may not have taken effect; the caller then does nothing and the
  // sheet stays usable.
  return IsLeaving();
}
