/*
 * Keeps the login token and its time in two places, settings and a file, each value sealed by the
 * device's key store behind a marker prefix. Saving writes both; finding prefers the settings and
 * falls back on the file, copying its token into the settings. Plain values are sealed as they are
 * read.
 */
#include "account/login/token_store.h"

#include "core/constants/constant_utils.h"
#include "engine/base/date_time.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/text/strings.h"
#include "util/log_utils.h"
#include "util/path_utils.h"
#include "util/platform/native_device.h"

namespace {

using ConstantUtils::TokenKey;
using ConstantUtils::TokenTimeKey;

constexpr std::chrono::days kLifetime{60};
/// Starts a protected value. Older versions stored plain ones.
constexpr std::string_view kProtected = "protected:";

std::filesystem::path TokenFile() { return PathUtils::PersistentDataPath() + "/cur.txt"; }

std::string Seal(const std::string& plain) { return std::string(kProtected) + NativeKeyStore::Protect(plain); }

std::string Unseal(const std::string& stored) {
  if (!stored.starts_with(kProtected)) return stored;
  // A value the key store cannot open becomes empty, which callers treat as no token.
  return NativeKeyStore::Unprotect(stored.substr(kProtected.size())).value_or("");
}

// Empty means nothing is stored, so a missing file is not created by a read.
bool IsPlain(const std::string& stored) { return !stored.empty() && !stored.starts_with(kProtected); }

void WriteFile(const std::string& lines) {
  // A failed write is only logged, so SaveLoginData still goes on to the settings.
  try {
    Files::Write(TokenFile(), Seal(lines), true);
  } catch (const std::exception& error) {
    LogUtils::LogError(error.what());
  }
}

std::string ReadFile() {
  const std::string stored = Files::TryRead(TokenFile()).value_or("");
  if (IsPlain(stored)) WriteFile(stored);
  return Unseal(stored);
}

std::string ReadSetting(const char* key) {
  const std::string stored = Prefs::GetString(key);
  if (IsPlain(stored)) Prefs::SetString(key, Seal(stored));
  return Unseal(stored);
}

void WriteSettings(const std::string& token) {
  Prefs::SetString(TokenKey, Seal(token));
  Prefs::SetString(TokenTimeKey, Seal(DateTime::Now().ToString()));
}

bool IsFresh(const std::string& savedAt) {
  const std::optional<DateTime> time = DateTime::TryParse(savedAt);
  // A time that cannot be parsed counts as expired; exactly 60 days is still fresh.
  return time && DateTime::Now() - *time <= kLifetime;
}

}  // namespace

void TokenStore::SaveLoginData(const std::string& token) {
  WriteFile(token + "\n" + DateTime::Now().ToString());
  WriteSettings(token);
}

std::optional<std::string> TokenStore::FindUsable() {
  // The file is read even when the settings suffice, which also seals a plain one.
  const std::vector<std::string> lines = Split(ReadFile(), "\n");
  const std::string token = SavedToken(), savedAt = ReadSetting(TokenTimeKey);
  // A complete pair in the settings decides alone: if it has expired, the file is not consulted.
  if (!token.empty() && !savedAt.empty()) return IsFresh(savedAt) ? std::optional(token) : std::nullopt;

  if (lines.size() < 2 || Trim(lines[0]).empty() || !IsFresh(lines[1])) return std::nullopt;
  WriteSettings(Trim(lines[0]));
  return Trim(lines[0]);
}

std::string TokenStore::SavedToken() { return ReadSetting(TokenKey); }

void TokenStore::Forget() {
  Prefs::DeleteKey(TokenKey);
  std::error_code ignored;
  // The file has to go too, or FindUsable would bring the token back from it. The error code keeps
  // a failed removal from throwing.
  std::filesystem::remove(TokenFile(), ignored);
}
