#include "core/platform/share_manager.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "engine/assets/assets.h"
#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/text/strings.h"
#include "net/message_processor.h"
#include "net/oss_utils.h"
#include "util/log_utils.h"
#include "util/path_utils.h"
#include "util/platform/native.h"
#include "util/platform/native_answers.h"

REFLECT(ShareManager, HotFixBaseInheritMono, shareComponent, WechatCallBack, QQCallBack)

namespace {

constexpr const char* kAppName = "Velorin";

const char* TipFor(ShareResult result) {
  switch (result) {
    case ShareResult::Success: return "31011000040";
    case ShareResult::Failed: return "31011000050";
    case ShareResult::Cancel: return "31011000060";
    case ShareResult::UserCancel: return "您已取消";
  }
  std::abort();
}

const Picture& AppIcon() {
  const std::string icon = std::string("CommonResources/Sprite/Common/icon:") + ConstantUtils::CommonShareThumbIconName;
  return Service<Assets>().LoadSprite(icon)->GetPicture();
}

std::string Thumbnail(const Picture& picture) {
  constexpr int kSide = 150, kQuality = 40;
  return picture.Scaled(kSide, kSide).EncodeJpeg(kQuality);
}

/// QQ takes its pictures from a file.
bool WriteSharePicture(const Picture& picture) {
  try {
    Files::Write(ConstantUtils::PrintScreenPath(), picture.EncodeJpeg());
    return true;
  } catch (const std::exception& error) {
    LogUtils::LogError(error.what());
    return false;
  }
}

bool CheckInstalled() {
  const Ref<ThirdPartySdkManager> bridge = ThirdPartySdkManager::Instance();
  if (bridge->IsWechatInstalled() || bridge->IsQQInstalled()) return true;
  TipManager::Instance()->OpenTip(TipType::AlertTip, "未安装微信/QQ，请安装后重试");
  return false;
}

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool isActive) {
  for (const Ref<SceneObject>& object : objects) {
    if (object) object->SetActive(isActive);
  }
}

}  // namespace

Ref<ShareManager> ShareManager::Instance() { return SceneSingleton<ShareManager>(); }

void ShareManager::OnCreate() {
  ThirdPartySdkManager::Instance()->RegisterAppWechat();
  ThirdPartySdkManager::Instance()->RegisterAppQQ();
}

void ShareManager::OpenSharePanelForUrl(const std::string& component, const std::string& title, const std::string& url,
                                        const std::string& content, ResultAction resultAction) {
  HOTFIX(component, title, url, content, resultAction);
  OpenPanel(component, {ShareType::Url, Tr(title), Tr(content), url, nullptr, resultAction}, {.showsBackground = true});
}

void ShareManager::OpenSharePanelForImage(const std::string& component, const TexturePtr& t2d,
                                          ResultAction resultAction, const TexturePtr& saveT2d) {
  HOTFIX(component, t2d, resultAction, saveT2d);
  OpenPanel(component, {.shareType = ShareType::Image, .shareImg = t2d, .shareResultAction = resultAction},
            {.picture = t2d, .pictureToSave = saveT2d});
}

void ShareManager::OpenSharePanelForText(const std::string& component, const std::string& content,
                                         ResultAction resultAction) {
  HOTFIX(component, content, resultAction);
  OpenPanel(component, {.shareType = ShareType::Text, .shareContent = Tr(content), .shareResultAction = resultAction},
            {});
}

void ShareManager::OpenSharePanelForPrintScreen(const std::string& component, const std::string& title,
                                                const std::string& content, const std::vector<Ref<SceneObject>>& objs,
                                                ResultAction resultAction, bool isSaveNative) {
  HOTFIX(component, title, content, objs, resultAction, isSaveNative);
  if (!CheckInstalled()) return;
  SetAllActive(objs, true);
  UIUtils::PrintScreenNextFrame(
      {this, [=, this](const Picture& picture) {
         const TexturePtr shot = Texture::Create(picture);
         SetAllActive(objs, false);
         ShareScreenshot(component, {ShareType::Url, Tr(title), Tr(content), "", shot, resultAction},
                         {.showsBackground = true, .picture = shot, .pictureToSave = isSaveNative ? shot : nullptr});
       }});
}

void ShareManager::PrintScreenLocal(const std::string& component, const std::string& title, const std::string& content,
                                    ResultAction resultAction, const Ref<SceneObject>& rect, Vec2 border,
                                    bool isSaveNative) {
  HOTFIX(component, title, content, resultAction, rect, border, isSaveNative);
  if (!CheckInstalled()) return;
  const auto share = [=, this](const Picture& picture) {
    const TexturePtr shot = Texture::Create(picture);
    ShareScreenshot(component, {ShareType::Url, Tr(title), Tr(content), "", shot, resultAction},
                    {.showsBackground = true, .localPicture = shot, .pictureToSave = isSaveNative ? shot : nullptr});
  };
  UIUtils::PrintScreenLocal(rect, {this, share}, border);
}

void ShareManager::ShareScreenshot(const std::string& component, Prepared share, const ShareSheet::Preview& preview) {
  const auto uploaded = [=, this](const std::string& imageName) mutable {
    if (imageName.empty()) {
      prepared = share;
      return SendEvent(ShareResult::Failed);
    }
    share.shareUrl = ConstantUtils::SharePrintScreenUrl() + imageName;
    OpenPanel(component, share, preview);
  };
  OSSUtils::Instance()->UploadFileToOSS(share.shareImg->GetPicture().EncodeJpeg(), UploadFileType::Share_Pic,
                                        {this, uploaded});
}

void ShareManager::OpenPanel(const std::string& component, Prepared share, const ShareSheet::Preview& preview) {
  const Ref<Node> node = NodeManager::OpenFloatNode(ShareSheet::kNodeName);
  if (!node) return;
  shareComponent = component;
  prepared = std::move(share);
  dynamic_cast<ShareSheet&>(*node).ShowPreview(preview);
}

void ShareManager::Share(WechatShareScene scene) {
  HOTFIX(scene);
  switch (prepared.shareType) {
    case ShareType::Text: return WechatShareText(scene, prepared.shareContent);
    case ShareType::Url: return WechatShareUrl(scene, prepared.shareUrl, prepared.shareTitle, prepared.shareContent);
    case ShareType::Image: return WechatShareImage(scene, prepared.shareImg);
  }
}

void ShareManager::Share() {
  HOTFIX();
  if (prepared.shareType == ShareType::Url) QQShareUrl(prepared.shareUrl, prepared.shareTitle, prepared.shareContent);
  if (prepared.shareType == ShareType::Image) QQShareImage(prepared.shareImg);
}

void ShareManager::WechatShareImage(WechatShareScene scene, const TexturePtr& texture) {
  if (!texture) return SendEvent(ShareResult::Failed);
  const Picture& picture = texture->GetPicture();
  Native::Call(NativeClass::kWechatShare, "ShareImage", scene, picture.EncodeJpeg(), Thumbnail(picture));
}

void ShareManager::WechatShareText(WechatShareScene scene, const std::string& content) {
  Native::Call(NativeClass::kWechatShare, "ShareText", scene, content);
}

void ShareManager::WechatShareUrl(WechatShareScene scene, const std::string& url, const std::string& title,
                                  const std::string& content) {
  Native::Call(NativeClass::kWechatShare, "ShareUrl", scene, url, title, content, Thumbnail(AppIcon()));
}

void ShareManager::QQShareUrl(const std::string& url, const std::string& title, const std::string& content,
                              const std::string& imagePath) {
  WriteSharePicture(AppIcon());
  Native::Call(NativeClass::kQQShare, "QQShareUrl", title, content, url,
               imagePath.empty() ? ConstantUtils::PrintScreenPath() : imagePath, kAppName);
}

void ShareManager::QQShareImage(const TexturePtr& texture) {
  if (!texture || !WriteSharePicture(texture->GetPicture())) return SendEvent(ShareResult::Failed);
  Native::Call(NativeClass::kQQShare, "QQShareImage", ConstantUtils::PrintScreenPath(), kAppName);
}

void ShareManager::WechatCallBack(const std::string& errCode) {
  const int code = TryParseInt(errCode).value_or(WechatCode::kFailed);
  if (code < WechatCode::kLowest || code > WechatCode::kOk) return;
  if (code == WechatCode::kOk) return Succeed();
  SendEvent(code == WechatCode::kCancelled ? ShareResult::Cancel : ShareResult::Failed);
}

void ShareManager::QQCallBack(const std::string& errCode) {
  switch (TryParseInt(errCode).value_or(QQCode::kFailed)) {
    case QQCode::kOk: return Succeed();
    case QQCode::kCancelled: return SendEvent(ShareResult::Cancel);
    case QQCode::kFailed: return SendEvent(ShareResult::Failed);
    default: return;
  }
}

void ShareManager::Succeed() {
  ShareBurialPoint();
  SendEvent(ShareResult::Success);
}

void ShareManager::SendEvent(ShareResult result) {
  Toast(TipFor(result));
  std::exchange(prepared.shareResultAction, nullptr)(result);
}

void ShareManager::ShareBurialPoint() const {
  protocol::ReportShare_C2S report;
  report.set_pagename(shareComponent);
  MessageProcessor::SendHttpMessage(report);
}

std::string ShareManager::GetStreamingAssets(const std::string& path, bool ifwwwLoad) {
  return ifwwwLoad ? PathUtils::AssetsPath() + "/LabShareImg/" + path : "";
}

void RecommendToFriends() {
  ShareManager::Instance()->OpenSharePanelForUrl(ConstantUtils::ShareRecomment, "31030000060",
                                                 ConstantUtils::WebAddTessary(), "31030000070");
}
