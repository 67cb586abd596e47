#include "core/platform/push_manager.h"

#include "core/constants/constant_utils.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/user_info_model.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "engine/text/strings.h"
#include "util/app_settings.h"
#include "util/log_utils.h"
#include "util/platform/native.h"

REFLECT(PushManager, HotFixBase, OnNitifyHandler, OnTagsHandler, OnAliasHandler, OnRegIdHandler, OnBindPhoneNumHandler,
        OnPrivacyPolicyHandler, OnDemoReqHandler)

using NativeClass::kPush;

Ref<PushManager> PushManager::Instance() { return &Service<PushManager>(); }

void PushManager::InitSdk() {
  Native::Call(kPush, "updatePrivacyPermissionStatus", true);
  Native::Call(kPush, "setListener", Owner(this));
  Native::Call(kPush, "getRegistrationId");
  ClearAllTags();
  AddTag(MiscUtils::GetChannel());
}

void PushManager::LoginAfterInit() {
  Native::Call(kPush, "cleanAllAlias");
  Native::Call(kPush, "addAlias", (RuntimeTool::IsTestChannel() ? "Test_" : "") + UserInfoModel::Instance()->UserId());
  Native::Call(kPush, "getAlias");
}

bool PushManager::IsStopPush() const { return Native::Call<bool>(kPush, "isPushStopped"); }

void PushManager::StopPushService() {
  if (!IsStopPush()) Native::Call(kPush, "stopPush");
}

void PushManager::RestartPush() {
  if (IsStopPush()) Native::Call(kPush, "restartPush");
}

void PushManager::GetTags(Callback<const Tags&> action) {
  getTagsAction = std::move(action);
  Native::Call(kPush, "getTags");
}

void PushManager::AddTags(const Tags& tags) { Native::Call(kPush, "addTags", tags); }
void PushManager::RemoveTag(const std::string& tag) { RemoveTags({tag}, nullptr); }

void PushManager::RemoveTags(const Tags& tags, Callback<> action) {
  removeTagsAction = std::move(action);
  Native::Call(kPush, "deleteTags", tags);
}

void PushManager::RemoveContainTag(const std::string& containTag, Callback<> action) {
  const auto removeMatches = [=, this](Tags tags) {
    for (const std::string& tag : tags) LogUtils::Log("Push tag: " + tag);
    std::erase_if(tags, [&](const std::string& tag) { return !Contains(tag, containTag); });
    tags.empty() ? action() : RemoveTags(tags, action);
  };
  GetTags({this, removeMatches});
}

void PushManager::ClearAllTags() { Native::Call(kPush, "cleanAllTags"); }

void PushManager::CreatePush(const std::string& alias, int target, int64_t taskTime, int type,
                             const std::string& sendContent, int taskCron) {
  const AppSettings& settings = AppSettings::Current();
  const std::string appkey = settings.Get("pushAppKey");
  const Json pushTarget = {{"target", target}, {"alias", {alias}}, {"appPackages", {ConstantUtils::BundleIdentifier}}};
  const Json pushNotify = {{"plats", {1}}, {"iosProduction", 0},   {"content", sendContent}, {"title", nullptr},
                           {"type", type}, {"taskCron", taskCron}, {"taskTime", taskTime},   {"policy", 1}};
  const std::string body =
      Json{{"source", "webapi"}, {"appkey", appkey}, {"pushTarget", pushTarget}, {"pushNotify", pushNotify}}.dump();
  const std::string sign = MiscUtils::MD5Encrypt32Small(body + settings.Get("pushAppSecret"));
  Http::Send(
      {.url = settings.Get("pushHost", settings.serverUrl) + "/v3/push/createPush",
       .method = "POST",
       .headers = {{"Content-Type", "application/json;charset=utf-8"}, {"key", appkey}, {"sign", sign}},
       .body = body},
      {this, [](const HttpResponse& reply) { LogUtils::Log(reply.Succeeded() ? reply.body : reply.Failure()); }});
}

void PushManager::OnNitifyHandler(int action, const std::string& result) {
  if (action >= kCustomMessage && action <= kMessageOpened) LogUtils::Log(fmt::format("Push {}: {}", action, result));
}

void PushManager::OnTagsHandler(int action, const Tags& tags, int operation, int errorCode) {
  LogUtils::Log(
      fmt::format("Push tags {}: {}, operation {}, error {}", action, fmt::join(tags, ","), operation, errorCode));
  if (operation == kQuery) getTagsAction(tags);
  if (operation == kRemove) removeTagsAction();
}

void PushManager::OnAliasHandler(int action, const std::string& alias, int operation, int errorCode) {
  LogUtils::Log(fmt::format("Push alias {}: {}, operation {}, error {}", action, alias, operation, errorCode));
}

void PushManager::OnRegIdHandler(const std::string& regId) { LogUtils::Log("Push registration: " + regId); }
void PushManager::OnBindPhoneNumHandler(bool isSuccess) {
  LogUtils::Log(fmt::format("Push phone bound: {}", isSuccess));
}

void PushManager::OnPrivacyPolicyHandler(const std::string& content, int errorCode) {
  LogUtils::Log(fmt::format("Push privacy policy: {}, error {}", content, errorCode));
}

void PushManager::OnDemoReqHandler(bool isSuccess) { LogUtils::Log(fmt::format("Push demo request: {}", isSuccess)); }
