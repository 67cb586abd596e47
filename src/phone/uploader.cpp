// Puts pictures into the server's object store.

#include "engine/io/http.h"
#include "engine/text/strings.h"
#include "phone/services.h"

namespace {

using Words = const std::string&;

// Holds the name of the object that is told about finished uploads. It is set by a call of its
// own, which must come before the upload.
struct Uploader {
  std::string receiver;
};

void Upload(Words keyId, Words secret, Words token, Words objectName, Words bytes) {
  constexpr double kTimeoutSeconds = 60;
  // The receiver is copied when the upload starts, so naming another one meanwhile doesn't
  // redirect this answer.
  const auto answer = [receiver = Service<Uploader>().receiver](const HttpResponse& reply) {
    // An empty text is how the receiver learns of a failure.
    Native::Send(receiver, "AndroidFinishUpload", reply.Succeeded() ? reply.body : "");
  };
  // The name is escaped so that a character such as ? or # can't end the path early.
  Http::Send({.url = PhoneServiceUrl("/store/uploads/" + UrlEscape(objectName)),
              .method = "PUT",
              .headers = {{"Content-Type", "application/octet-stream"},
                          {"X-Access-Key-Id", keyId},
                          {"X-Access-Key-Secret", secret},
                          {"X-Security-Token", token}},
              .body = bytes,
              .timeoutSeconds = kTimeoutSeconds},
             {AppLifetime(), answer});
}

}  // namespace

void ProvideUploader(SimulatedPhone& phone) {
  phone.Provide(NativeClass::kUploader, "setGameObjectName", [](Words name) { Service<Uploader>().receiver = name; });
  phone.Provide(NativeClass::kUploader, "ossUpload", Upload);
}
