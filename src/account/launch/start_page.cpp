/*
 * Takes the app from its first page to the login page as a chain of callbacks, in which each step
 * starts the next. The usual path is consent, network, server status, app version, bundle
 * manifest, then EnterApp, and a failed step either shows a tip that can repeat it or turns to
 * another address. The choices in NetWorkConfigUtils are shared between the status and version
 * steps and decide whether the version is asked for again. When a package or bundles must be
 * fetched, control passes to the update nodes, which come back through CheckNewVersion or
 * VersionUpdateFinish. The maintenance panel is a side exit, for a notice that came as a list.
 */
#include "account/launch/start_page.h"

#include "account/launch/agreement_node.h"
#include "account/launch/device_report.h"
#include "account/launch/update_version_node.h"
#include "account/login/login_page.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/constants/global_variable_utils.h"
#include "core/eternal_game_object.h"
#include "core/il_runtime_utils.h"
#include "core/loom.h"
#include "core/membership/member_center_manager.h"
#include "core/misc_utils.h"
#include "core/platform/native_photos_tool.h"
#include "core/platform/native_tools.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/page_manager.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/io/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/text.h"
#include "net/bundle_manifest.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/net_work_config_utils.h"
#include "util/json_utils.h"
#include "util/log_utils.h"
#include "util/platform/ad_controller.h"
#include "util/platform/native_permission_tool.h"

namespace {

constexpr float kSecondsAfterConsent = 0.2f;
constexpr int kStatusTimeout = 60, kManifestTimeout = 30;

/// Null where `json` has no such member.
Json Member(const Json& json, const char* key) { return json.is_object() ? json.value(key, Json()) : Json(); }

/// As `MiscUtils::CheckVersion` against this app. A version that cannot be read counts as older.
int CompareWithOurs(const std::string& version) {
  // CheckVersion may throw on text it cannot parse. The -1 returned then keeps CheckLargeVersion
  // from offering an upgrade, so start-up moves on to the bundles.
  try {
    return MiscUtils::CheckVersion(version, MiscUtils::GetBigVersionName());
  } catch (const std::exception& error) {
    LogUtils::LogError(error.what());
    return -1;
  }
}

/// The manifest of the bundles that came with the app. Most launches find the newest the same, read already.
BundleManifest BuiltInManifest(std::string_view newestText, const BundleManifest& newest) {
  const std::string text = ThirdPartySdkManager::Instance()->GetFileByStreaming(
      GlobalVariableUtils::StreamingAssetBundleFolderPath() + ConstantUtils::BundleInfoConfigName);
  // Equal texts give equal manifests, so the parsed one is reused and a second parse is saved. An
  // empty text gives an empty manifest, so nothing counts as shipped with the app.
  if (text == newestText) return newest;
  return text.empty() ? BundleManifest() : BundleManifest::Parse(text);
}

}  // namespace

REFLECT(StartPageUpdatePnl, HotFixBaseInheritMono, contentTxtPf, imagePf, contentParent, scroller, contentDefaultWidth,
        Quit)

void StartPageUpdatePnl::Show(const Json& notice) {
  HOTFIX(notice);
  Host()->SetActive(true);
  for (const Json& entry : notice) LoadTextContent(TryGetString(entry, "value"), TryGetString(entry, "type"));
  FitNotice();
}

void StartPageUpdatePnl::FitNotice() {
  constexpr float kTallest = 420;
  // The layout is rebuilt first, so that the height read below takes in the entries just added.
  // Content 300 high gives a scroller of 300; content 900 high is held at 420.
  Layout::Rebuild();
  scroller->SetPreferredSize({-1, std::min(contentParent->Size().y, kTallest)});
}

// Type "1" is text and type "2" is the address of a picture. An entry of another type adds nothing
// to the notice.
void StartPageUpdatePnl::LoadTextContent(const std::string& content, const std::string& type) {
  HOTFIX(content, type);
  if (type == "1") {
    const Ref<Text> paragraph = Instantiate(contentTxtPf, contentParent);
    paragraph->SetText(content);
    paragraph->Host()->SetActive(true);
  } else if (type == "2") {
    const Ref<Image> image = Instantiate(imagePf, contentParent);
    // The copy is switched on when its picture arrives; without a picture it is left as it was.
    // The height follows the picture's proportions: at a width of 720, a picture of 1440 by 800
    // becomes 400 high. The notice is then fitted again, since it was first measured without this
    // picture.
    MiscUtils::DownloadImage(content, {image, [this, image, width = contentDefaultWidth](const SpritePtr& picture) {
                                         if (!picture) return;
                                         image->SetSprite(picture);
                                         image->Host()->GetComponent<LayoutElement>()->SetPreferredSize(
                                             {width, picture->Size().y * width / picture->Size().x});
                                         image->Host()->SetActive(true);
                                         FitNotice();
                                       }});
  }
}

void StartPageUpdatePnl::Quit() { Engine::Quit(); }

REFLECT(StartPage, Page, updatePnl, spinner, EnterApp)

Ref<StartPage> StartPage::Instance() { return PageManager::Instance()->GetPage<StartPage>(); }

void StartPage::Open() {
  HOTFIX();
  Page::Open();
  // With consent on record the launch starts at once. Otherwise nothing in Launch, neither the
  // location nor the device report, runs before the agreement node calls back.
  if (Prefs::HasKey(ConstantUtils::ActrivePrivacy)) return Launch();
  StartAgreementNode::OpenStartAgreementNode(
      {this, [this] { UIUtils::DelayExecuteAction(this, kSecondsAfterConsent, [this] { Launch(); }); }});
}

void StartPage::Launch() {
  HOTFIX();
  spinner->SetActive(true);
  // The listener and the refusal handler are in place before DelayUpdate, the step that can lead
  // to a request, so an early answer finds them ready.
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_APP_INFO_S2C, &StartPage::CheckLargeVersion);
  MessageProcessor::Shared().enterApp = {this, &StartPage::EnterApp};
  MessageRoutes::ResultOf(protocol::REQUEST_APP_INFO_C2S).refused.Add(this, [this](const auto&) {
    ServerMaintain("");
  });
  if (MiscUtils::GetMobPushStatus()) MiscUtils::StartGPS();
  RuntimeTool::RecordTrack("Launch");
  DeviceReport::ReportPhoneInfo();
  DelayUpdate();
}

void StartPage::DelayUpdate() {
  HOTFIX();
  if (MiscUtils::IsNetworkConnecting()) return CheckServerStatus();
  // Confirming the tip runs this method again, so the launch stays here until there is a network.
  TipManager::Instance()->OpenTip(TipType::AlertTip, "31001000250", 0, {this, &StartPage::DelayUpdate});
}

void StartPage::CheckServerStatus() {
  HOTFIX();
  // Test channels skip the status check and so never see the maintenance notice from it.
  if (RuntimeTool::IsTestChannel() || RuntimeTool::IsTestOnlineChannel()) return RequestAppInfo();
  MiscUtils::SendHttpPostRequest(NetWorkConfigUtils::HttpServerStatuUrl(), {}, {this, &StartPage::TakeServerStatus},
                                 {this, [this](const HttpResponse&) { ServerMaintain(""); }}, kStatusTimeout);
}

void StartPage::TakeServerStatus(const HttpResponse& response) {
  HOTFIX(response);
  // With exceptions off, a broken body gives a discarded value instead of a throw. A status that
  // is missing falls back to -1 and ends in the maintenance tip.
  const Json status = Json::parse(response.body, nullptr, false);
  if (TryGetInt(status, "status", -1) != 1) return ServerMaintain("");

  const Json result = Member(status, "result");
  const Json service = Member(result, "android");
  NetWorkConfigUtils::Choices& choices = NetWorkConfigUtils::Current();
  choices.ANDROIDExamineIsRuning = TryGetBool(Member(result, "android_temp"), "running");
  // Three cases follow. If the service runs, the launch goes on. If it is down and android_temp is
  // down too, the notice is shown. If it is down but android_temp runs, IsANDROIDExamine is set
  // and the version is asked for with that choice.
  if (!TryGetBool(service, "running")) {
    if (!choices.ANDROIDExamineIsRuning) return ServerMaintain(TryGetString(service, "notice"));
    choices.IsANDROIDExamine = true;
  }
  RequestAppInfo();
}

void StartPage::ServerMaintain(const std::string& updateContent) {
  HOTFIX(updateContent);
  spinner->SetActive(false);
  // A JSON array opens the panel with its entries. Text that is not one, such as a plain sentence,
  // fails the test without a throw and leads to the general tip, where the user can enter anyway
  // or quit.
  if (const Json notice = Json::parse(updateContent, nullptr, false); notice.is_array()) return updatePnl->Show(notice);
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "31001000340", 0, {this, &StartPage::EnterApp},
                                  {this, Engine::Quit});
}

void StartPage::RequestAppInfo() {
  HOTFIX();
  if (EternalGameObject::Instance()->isLocalVersion) return EnterApp();
  // The network may have gone since the last look, and CheckLargeVersion also calls this method
  // again. Going back to DelayUpdate repeats the status check as well once there is a connection.
  if (!MiscUtils::IsNetworkConnecting()) return DelayUpdate();
  protocol::RequestAppInfo_C2S request;
  request.set_channel(MiscUtils::GetChannel());
  request.set_platform(MiscUtils::GetPlatform());
  MessageProcessor::SendHttpMessage(request);
}

// While a store is reviewing a version, that version must talk to the review server and every other to the main one.
void StartPage::CheckLargeVersion(const protocol::Msg_S2C& message) {
  HOTFIX(message);
  const protocol::RequestAppInfo_S2C& appInfo = message.requestappinfo();
  const int order = CompareWithOurs(appInfo.version());
  NetWorkConfigUtils::Choices& choices = NetWorkConfigUtils::Current();
  // Each repeat request changes the flags first, so the exchange ends. Starting with
  // IsANDROIDExamine false and IsFirstCheckExamine true, the first answer sets the former and asks
  // again. If that answer names a version other than ours, both flags are cleared and a third
  // request goes out, whose answer meets neither condition and falls through.
  if (choices.ANDROIDExamineIsRuning) {
    if (choices.IsANDROIDExamine && order != 0) {
      choices.IsANDROIDExamine = choices.IsFirstCheckExamine = false;
      return RequestAppInfo();
    }
    if (!choices.IsANDROIDExamine && choices.IsFirstCheckExamine) {
      choices.IsANDROIDExamine = true;
      return RequestAppInfo();
    }
  }
  // Only a newer version is offered. An equal one, an older one and one that could not be read go
  // on to the bundles.
  order > 0 ? OfferVersion(appInfo) : CheckNewVersion();
}

void StartPage::OfferVersion(const protocol::RequestAppInfo_S2C& appInfo) {
  HOTFIX(appInfo);
  if (!appInfo.forceupdate()) return UpdateVersionTipNode::OpenNode(appInfo, false);
  // A forced version gets an alert whose one action is the download. The lambda keeps its own copy
  // of appInfo, because the message may be gone by the time the user confirms.
  TipManager::Instance()->OpenTip(
      TipType::AlertTip, "31001000240", 0,
      {this, [appInfo] { UpdateVersionNode::UpdateApk(appInfo.version(), appInfo.size()); }});
}

void StartPage::CheckNewVersion(std::string bundleUrl) {
  HOTFIX(bundleUrl);
  if (bundleUrl.empty()) bundleUrl = NetWorkConfigUtils::BundleDownLoadUrl();
  // One callback serves success and failure alike and tells them apart by Succeeded(). It copies
  // bundleUrl, because the answer comes after this method has returned.
  const MiscUtils::RequestCallback onAnswer(this, [this, bundleUrl](const HttpResponse& manifest) {
    const std::string common = NetWorkConfigUtils::BundleDownLoadCommonUrl();
    // Most channels have no bundles of their own, and so no manifest: they take the common one.
    if (!manifest.Succeeded() && bundleUrl != common) return CheckNewVersion(common);
    // A failed download of the common manifest also comes here, as the exception CompareBundles
    // throws. A channel's own manifest that cannot be used gives way to the common one. When the
    // common one fails too, the tip asks for it again, so the fallback cannot go round by itself.
    try {
      CompareBundles(bundleUrl, manifest);
    } catch (const std::exception& error) {
      if (bundleUrl != common) return CheckNewVersion(common);
      LogUtils::LogError(bundleUrl + ": " + error.what());
      TipManager::Instance()->OpenTip(TipType::AlertTip, "31001000900", 0,
                                      {this, [this, common] { CheckNewVersion(common); }});
    }
  });
  MiscUtils::SendHttpGetRequest(bundleUrl + ConstantUtils::BundleInfoConfigName, onAnswer, onAnswer, kManifestTimeout);
}

void StartPage::CompareBundles(const std::string& bundleUrl, const HttpResponse& manifest) {
  HOTFIX(bundleUrl, manifest);
  if (!manifest.Succeeded()) throw std::runtime_error(manifest.Failure());
  const BundleManifest newest = BundleManifest::Parse(manifest.body);
  const std::string folder = GlobalVariableUtils::AssetBundleFolderPath();
  // What has changed is worked out from three things: the newest manifest, the one shipped with
  // the app, and the folder of downloaded bundles.
  const UpdateVersionNode::Bundles changed =
      newest.PrepareUpdate(BuiltInManifest(manifest.body, newest), bundleUrl, folder);
  if (changed.empty()) {
    // With nothing on its way into the folder, what the newest no longer lists goes aside, as the app goes in.
    Loom::RunAsync([newest, folder] { newest.DeleteObsoleteFiles(folder); });
    // The files are the newest's, even when a kill came between the last of them and the record of its version.
    if (!newest.version.empty()) Prefs::SetString(ConstantUtils::VersionKey, newest.version);
    return EnterApp();
  }
  // Unlike the branch above, this clean-up finishes before the download starts, so it cannot run
  // beside files being written to the same folder.
  newest.DeleteObsoleteFiles(folder);

  // The sum, in bytes, lets UpdateVersion decide whether the download is large enough to ask about
  // on mobile data.
  int64_t total = 0;
  for (const DownloadManager::BundleInfo& bundle : changed) total += bundle.Length;
  UpdateVersionNode::UpdateVersion(changed, newest.version, total);
}

void StartPage::VersionUpdateFinish(const std::string& version) {
  HOTFIX(version);
  // The version is recorded only here, after the downloads have finished, so a launch cut short
  // does not claim bundles it never got.
  if (!version.empty()) Prefs::SetString(ConstantUtils::VersionKey, version);
  RuntimeTool::SetStatusBarActivity(true, true, false, false);
  // Code, necessary bundles and language texts are loaded again before EnterApp, so that the
  // screens opened next work with the files just downloaded.
  ILRuntimeUtils::LoadHotFixWithInit();
  EternalGameObject::Instance()->LoadNecessaryBundle();
  MultilingualManager::LoadLanguageConfig();
  EnterApp();
}

void StartPage::EnterApp() {
  HOTFIX();
  NecessaryInit();
  // The login page opens from the ad's callback, so initialisation is finished before the page
  // exists.
  AdController::OpenSplashAd([] { PageManager::Instance()->OpenPage<LoginPage>(); });
}

void StartPage::NecessaryInit() {
  HOTFIX();
  NativePermissionTool::Instance()->Init();
  NativePermissionTool::Instance()->RequestPermission(PermissionCode::READ_PHONE_STATE);
  ThirdPartySdkManager::Instance()->InitSdk();
  EternalGameObject::Instance()->RemoveApk();
  Loom::Initialize();
  NativeContactTools::Instance()->Init();
  NativePhotosTool::Instance()->Init();
  NativeNewBarTools::Instance()->Init();
  NativeShockTools::Instance()->Init();
  NativeMarketTools::Instance()->Init();
  MemberCenterManager::Instance()->Init();
  // Invoked last, so that listeners find the permissions, the SDKs and the native tools already
  // initialised.
  RootHooks::Current().starting.Invoke();
}
