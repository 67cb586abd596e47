/*
 * Works out the servers' addresses from the session's channel and the tester's choice, and packs
 * envelopes for both HTTP and the socket. Most addresses come from a named setting, or else from
 * the app's one server with a fixed path. They are put together anew on each call, so a change of
 * channel or choice counts from the next request on.
 */
#include "net/net_work_config_utils.h"

#include <fmt/format.h>

#include "engine/base/random.h"
#include "engine/io/http.h"
#include "engine/text/strings.h"
#include "net/message_log.h"
#include "net/message_processor.h"
#include "net/oss_utils.h"
#include "net/protobuf_byte_buffer.h"
#include "net/session.h"
#include "util/app_settings.h"
#include "util/log_utils.h"
#include "util/path_utils.h"

namespace NetWorkConfigUtils {
namespace {

constexpr int kGateNumbers = 500;
constexpr float kStatusTimeout = 20;

/// The setting of that name, or else `path` on the app's one server.
std::string Address(const char* setting, const char* path = "") {
  const AppSettings& settings = AppSettings::Current();
  return settings.Get(setting, settings.serverUrl + path);
}

bool IsPreReleaseChannel() { return Session::Current().IsPreReleaseChannel(); }

// The tester's choice counts on a test channel only; elsewhere this is `Online`, whatever
// `curTestNet` holds.
TestNetEnum ServerInUse() { return Session::Current().IsTestChannel() ? Current().curTestNet : TestNetEnum::Online; }

std::string BundleFolderUrl(const std::string& lastFolder) {
  // A local version reads every bundle from one folder of its own, so `lastFolder` makes no
  // difference there.
  if (AppSettings::Current().isLocalVersion) return "file://" + PathUtils::StreamingBundleFolder();
  return fmt::format("{}client_source/{}/{}/{}/", OSSUtils::OssRootUrl(), FrameworkNecessaryUtils::GetCurrentPlatform(),
                     Session::Current().bundleVersion(), lastFolder);
}

}  // namespace

Choices& Current() { return Service<Choices>(); }

std::string DefaultLoginUrl() {
  // Tested first, so this channel's gate wins over any choice of server.
  if (IsPreReleaseChannel()) return Address("preReleaseGateUrl");
  switch (ServerInUse()) {
    case TestNetEnum::Online:
    case TestNetEnum::Review: return Address("gateUrl", "/");
    case TestNetEnum::Test: return Address("testGateUrl", "/kvox/gate");
    case TestNetEnum::Intranet1: return Address("intranet1GateUrl");
    case TestNetEnum::Intranet2: return Address("intranet2GateUrl");
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return "";
}

// The test server's default base already ends in `/kvox/gate`, so only the rest is added: when 7
// is drawn, `HttpCommonUrl` ends in `/kvox/gate/app/post7`.
std::string DefaultLoginUrl2() { return ServerInUse() == TestNetEnum::Test ? "/app/post" : "/gate/app/post"; }

std::string HttpCommonUrl() {
  return fmt::format("{}{}{}", DefaultLoginUrl(), DefaultLoginUrl2(), Random::Shared().Range(1, kGateNumbers + 1));
}

std::string HttpServerStatuUrl() {
  // On a test channel the address is the same whichever server the tester chose.
  if (Session::Current().IsTestChannel()) return Address("testStatusUrl", "/kvox/status/server/status");
  return Address(IsPreReleaseChannel() ? "preReleaseStatusUrl" : "statusUrl", "/status/server/status");
}

std::string BundleDownLoadUrl() { return BundleFolderUrl(Session::Current().channel()); }

std::string BundleDownLoadCommonUrl() { return BundleFolderUrl("Common"); }

std::string APKDownloadUrl() { return OSSUtils::OssRootUrl() + "apk/"; }

std::string GiveVipShareUrl() {
  // The numbered braces are not filled in here; they stay in the text for the caller to replace.
  return Address("shareUrl") + "/#/KVOXGiftCard?cardCode={0}&time={1}&nickName={2}&words={3}&price={4}";
}

void CheckServerStatus(Callback<bool> successAction, Callback<> failAction) {
  const auto report = [successAction, failAction](const HttpResponse& response) {
    const std::string flag = ToLower(Trim(response.body));
    // Only the two words count as an answer, in upper or lower case. Anything else, such as an
    // error page sent with a success status, is a failure. This comes before the channel is looked
    // at, so a test channel also needs a readable answer to be told false.
    if (!response.Succeeded() || (flag != "true" && flag != "false")) return failAction();
    successAction(flag == "true" && !Session::Current().IsTestChannel() && !Session::Current().IsTestOnlineChannel());
  };
  Http::Send({.url = HttpServerStatuUrl(), .timeoutSeconds = kStatusTimeout}, {AppLifetime(), report});
}

void GetSocketUrl() { MessageProcessor::SendHttpMessage(protocol::REQUEST_SOCKET_HOST_C2S); }

std::string BuildPackage(const protocol::Msg_C2S& c2s, bool insertLength) {
  const auto body = ProtobufSerilizer::Serialize(c2s, MessageLog::Keep);
  // A failed message returns here even when a length is wanted, so the socket gets no bytes rather
  // than a frame of length 0.
  if (!body || !insertLength) return body.value_or("");
  // The length counts the body alone: 300 bytes make a frame of 304, with 300 written in front.
  auto frame = ProtobufByteBuffer::Allocate(sizeof(int32_t) + body->size());
  frame.WriteInt(static_cast<int32_t>(body->size()));
  frame.WriteBytes(*body);
  return frame.GetBytes();
}

}  // namespace NetWorkConfigUtils
