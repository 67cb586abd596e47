/*
 * Answers the app's native calls out of one map from class and method names to functions. Install
 * lets each group add its methods, and only then makes the phone the host, so the first call that
 * comes through the bridge finds them all. Call looks the function up and runs it with the
 * arguments. The groups share the phone's folder and its key, which is made when it is first asked
 * for and from which the stable ids are derived.
 */
#include "phone/simulated_phone.h"

#include <cstdlib>

#include "engine/engine.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "phone/phone_screen.h"
#include "phone/services.h"
#include "util/app_settings.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kKeyBytes = 32;

}  // namespace

std::string PhoneServiceUrl(const std::string& path) {
  const AppSettings& settings = AppSettings::Current();
  // The path is appended as it is, so it must bring its own leading slash.
  return settings.Get("phoneServiceHost", settings.serverUrl) + path;
}

SimulatedPhone& SimulatedPhone::Current() { return Service<SimulatedPhone>(); }

void SimulatedPhone::Install() {
  SimulatedPhone& phone = Current();
  for (const auto provide : {ProvideAccounts, ProvideFiles, ProvideMusic, ProvidePayments, ProvidePush, ProvideSharing,
                             ProvideSystem, ProvideUploader}) {
    provide(phone);
  }
  Native::SetHost(&phone);
}

std::string SimulatedPhone::KeyOf(std::string_view nativeClass, std::string_view method) {
  return fmt::format("{}.{}", nativeClass, method);
}

Value SimulatedPhone::Call(std::string_view nativeClass, std::string_view method, const Value::List& arguments) {
  const auto found = methods.find(KeyOf(nativeClass, method));
  // An unknown method throws with its full name, rather than giving an empty value that the app
  // could take for an answer.
  if (found == methods.end()) throw std::invalid_argument("the phone has no " + KeyOf(nativeClass, method));
  return found->second(arguments);
}

void SimulatedPhone::ReceiveTextMessage(const std::string& code) {
  constexpr float kSecondsToCopyIt = 15;
  PhoneScreen::Instance()->ShowBanner("icon:chat-teardrop-text-fill", "短信",
                                      fmt::format("【Velorin】验证码 {}，5分钟内有效。", code), kSecondsToCopyIt);
}

void SimulatedPhone::SetNetwork(Reachability reachability) {
  Network::Current().reachability = reachability;
  PhoneScreen::Instance()->ShowNetwork(reachability);
}

fs::path SimulatedPhone::Folder() const { return Engine::Options().dataFolder / "phone"; }

fs::path SimulatedPhone::Documents() const {
  // A run without a window must not depend on what the user happens to own.
  const char* home = Engine::Options().isHeadless ? nullptr : std::getenv("HOME");
  fs::path usual = Folder() / "documents";
  for (const char* name : {"文档", "Documents"}) {
    // The last folder that exists wins, so Documents is taken before 文档 when the home folder has
    // both. With neither, the phone's own folder stays.
    if (home && fs::is_directory(fs::path(home) / name)) usual = fs::path(home) / name;
  }
  return AppSettings::Current().Get("phoneDocuments", usual);
}

const std::string& SimulatedPhone::Key() {
  if (key.empty()) key = Files::TryRead(Folder() / "key").value_or("");
  // A missing file and one of the wrong length end alike: a new key is made and written over it.
  // The ids then change, and text sealed with the old key no longer opens.
  if (key.size() != kKeyBytes) {
    key = Crypto::RandomBytes(kKeyBytes);
    Files::Write(Folder() / "key", key, /*isPrivate=*/true);
  }
  return key;
}

std::string SimulatedPhone::StableId(const std::string& purpose) {
  constexpr size_t kDigits = 32;
  // The purpose is hashed together with the key, so ids for different purposes can't be matched
  // without the key. SHA-256 gives 64 hexadecimal digits, of which the first half is kept.
  return Crypto::Hex(Crypto::Sha256(Key() + purpose)).substr(0, kDigits);
}
