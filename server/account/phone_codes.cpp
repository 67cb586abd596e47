#include "server/account/phone_codes.h"

#include "server/core/crypto.h"
#include "server/core/domain.h"

namespace server {
namespace {

constexpr Time kCodeLifetime = 5 * kMinute;
constexpr int kTries = 5;
constexpr int kCodeCount = 1'000'000;
constexpr size_t kPhoneDigits = 11;

struct SentCode {
  std::string digits;
  Time expiresAt;
  int triesLeft;
};

/// In memory, so that a refused request cannot roll its try back, and no code is ever on disk.
using SentCodes = std::map<std::string, SentCode>;

void SendCode(Call& call, const RequestPhoneCode_C2S& request) {
  const std::string& phone = request.phonenum();
  Require(phone.size() == kPhoneDigits && phone.starts_with('1') && ParseInteger(phone), ERROR_CODE_SEND_ERROR);
  Require(call.world.options.onPhoneCode != nullptr, ERROR_CODE_SEND_ERROR);

  auto& codes = call.Memory<SentCodes>();
  std::erase_if(codes, [&](const auto& entry) { return entry.second.expiresAt <= call.now; });
  codes[phone] = {fmt::format("{:06}", RandomBelow(kCodeCount)), call.now + kCodeLifetime, kTries};
  call.world.options.onPhoneCode(phone, codes[phone].digits);
}

const DomainEntry kPhoneCodes("phone codes", [](Domain& domain) { domain.Handle(SendCode, Access::Everyone); });

}  // namespace

void UsePhoneCode(Call& call, const std::string& phone, const std::string& code) {
  auto& codes = call.Memory<SentCodes>();
  const auto entry = codes.find(phone);
  Require(entry != codes.end(), ERROR_CODE_CHECK_ERROR);
  SentCode& sent = entry->second;
  const bool isRight = sent.expiresAt > call.now && SameSecret(code, sent.digits);
  if (isRight || --sent.triesLeft == 0) codes.erase(entry);
  Require(isRight, ERROR_CODE_CHECK_ERROR);
}

}  // namespace server
