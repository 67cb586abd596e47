/*
 * Uploads pictures in batches, strictly one batch after another. The front batch waits for
 * credentials, hands its pictures to the platform's uploader, and collects the addresses that come
 * back until there is one for each picture. Success, refusal and timeout all end in `FinishBatch`,
 * which reports to the caller and asks for new credentials if another batch waits. `Upload` stands
 * apart from this queue: it puts a single file straight to the store with the keys from the
 * settings.
 */
#include "net/oss_utils.h"

#include <fmt/format.h>

#include "engine/io/crypto.h"
#include "engine/io/http.h"
#include "engine/scene/scene.h"
#include "engine/text/strings.h"
#include "net/message_log.h"
#include "net/message_processor.h"
#include "util/app_settings.h"
#include "util/platform/native.h"

REFLECT(OSSUtils, Component, AndroidFinishUpload)

namespace {

/// A picture that the uploader never confirms must not hold up those behind it.
constexpr double kSecondsForUploading = 120;

/// From the generator fit for secrets: whoever knows one name must not be able to work out the next.
std::string NewGuid() {
  constexpr size_t kGuidBytes = 16;
  // Sixteen bytes give 32 hex digits, which are cut into groups of 8, 4, 4, 4 and 12.
  const std::string digits = Crypto::Hex(Crypto::RandomBytes(kGuidBytes));
  return fmt::format("{}-{}-{}-{}-{}", digits.substr(0, 8), digits.substr(8, 4), digits.substr(12, 4),
                     digits.substr(16, 4), digits.substr(20));
}

void RequestCredentials() { MessageProcessor::SendHttpMessage(protocol::RequestOSSConfig_C2S()); }

}  // namespace

Ref<OSSUtils> OSSUtils::Instance() { return SceneSingleton<OSSUtils>(); }

std::string OSSUtils::OssRootUrl() {
  const AppSettings& settings = AppSettings::Current();
  return settings.Get("ossRootUrl", settings.serverUrl + "/store/");
}

void OSSUtils::OnCreate() {
  ResultRoute& credentials = MessageRoutes::ResultOf(protocol::REQUEST_OSS_CONFIG_C2S);
  credentials.failed.Add(this, &OSSUtils::OnGetOSSConfigError);
  // A common result carries no credentials even when it reports success, so the batch cannot go on
  // and ends like a refused one.
  credentials.succeeded.Add(this, [this](const auto&) { OnGetOSSConfigError(); });
}

void OSSUtils::UploadFileToOSS(std::string bytes, UploadFileType uploadFileType,
                               Callback<const std::string&> callback) {
  UploadFilesToOSS({std::move(bytes)}, uploadFileType,
                   {this, [callback](const AddressList& addresses) { callback(addresses.front()); }});
}

void OSSUtils::UploadFilesToOSS(std::vector<std::string> bytesList, UploadFileType,
                                Callback<const AddressList&> callback) {
  // With no pictures the uploader would never answer, and the batch would block the queue until
  // its deadline.
  if (bytesList.empty()) return callback({});
  batches.push_back({std::move(bytesList), std::move(callback)});
  // Only a batch that finds the queue empty asks for itself. For the others `FinishBatch` asks
  // when their turn comes.
  if (batches.size() == 1) RequestCredentials();
}

void OSSUtils::Upload(const std::string& filePath, std::string bytes, UploadFileType uploadFileType,
                      Callback<bool> callback) {
  const AppSettings& settings = AppSettings::Current();
  const bool isLog = uploadFileType == UploadFileType::ErrorLog || uploadFileType == UploadFileType::RuntimeLog;
  const auto report = [filePath, callback](const HttpResponse& response) {
    if (!response.Succeeded()) MessageLog::Keep(fmt::format("上传{}失败，{}", filePath, response.Failure()));
    callback(response.Succeeded());
  };
  Http::Send({.url = OssRootUrl() + filePath,
              .method = "PUT",
              .headers = {{"Content-Type", isLog ? "text/plain" : "image/jpg"},
                          {"X-Access-Key-Id", settings.Get("OSSAccessKeyId")},
                          {"X-Access-Key-Secret", settings.Get("OSSAccessKeySecret")},
                          {"X-Security-Token", settings.Get("OSSSecurityToken")}},
              .body = std::move(bytes)},
             {AppLifetime(), report});
}

void OSSUtils::OnGetOSSConfig(const protocol::RequestOSSConfig_S2C& credentials) {
  if (!IsWaitingForCredentials()) return;
  Batch& batch = batches.front();
  deadline = DelayReal(this, kSecondsForUploading, [this] {
    // Fills up with empty addresses, so the caller gets as many as it sent pictures: with three
    // pictures and one answer, that answer and two empty strings.
    batches.front().imgOSSUrls.resize(batches.front().pictures.size());
    FinishBatch();
  });
  Native::Call(NativeClass::kUploader, "setGameObjectName", Name());
  for (const std::string& picture : batch.pictures) {
    // Each name is recorded in the batch as it is handed over, because the answers are matched to
    // the batch by these names.
    Native::Call(NativeClass::kUploader, "ossUpload", credentials.accesskeyid(), credentials.accesskeysecret(),
                 credentials.securitytoken(), batch.objectNames.emplace_back(NewGuid()), picture);
  }
}

void OSSUtils::OnGetOSSConfigError() {
  if (!IsWaitingForCredentials()) return;
  // Nothing was uploaded, so the caller gets a single empty address, however many pictures it
  // sent.
  batches.front().imgOSSUrls = {""};
  FinishBatch();
}

void OSSUtils::AndroidFinishUpload(const std::string& imageUrl) {
  MessageLog::Keep("AndroidFinishUpload:\t " + imageUrl);
  if (batches.empty()) return;
  Batch& batch = batches.front();
  // The answer to an upload that was given up names none of this batch's objects.
  const auto isAnswered = [&](const std::string& name) { return imageUrl.empty() || Contains(imageUrl, name); };
  // An empty address names no object, and is counted as a failed upload of the current batch.
  if (std::ranges::none_of(batch.objectNames, isAnswered)) return;
  // Addresses are listed in the order in which the answers arrive.
  batch.imgOSSUrls.push_back(imageUrl);
  if (batch.imgOSSUrls.size() == batch.pictures.size()) FinishBatch();
}

// The batch leaves the queue before its callback runs, so the callback may start another upload.
void OSSUtils::FinishBatch() {
  deadline.Stop();
  const Batch finished = std::move(batches.front());
  batches.pop_front();
  // Read before the callback. If the queue is empty here and the callback adds a batch,
  // `UploadFilesToOSS` asks for credentials itself, and a later look at the queue would ask a
  // second time. If a batch was already waiting, the added one does not ask, and the request below
  // is the only one.
  const bool isAnotherWaiting = !batches.empty();
  finished.listCallback(finished.imgOSSUrls);
  if (isAnotherWaiting) RequestCredentials();
}
