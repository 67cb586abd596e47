#include "server/account/phone_codes.h"

#include "server/core/allowance.h"
#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/core/doors.h"

namespace server {
namespace {

using namespace doors;

constexpr int kCodeCount = 1'000'000;
constexpr size_t kPhoneDigits = 11;

struct SentCode {
  std::string digits;
  Time sentAt;
  Time expiresAt;
  int triesLeft;
};

/// A phone on the client that asks about it.
using PhoneOnClient = std::pair<std::string, std::string>;

/// In memory, so that a refused request cannot roll its try back, and no code is ever on disk.
struct SentCodes {
  std::map<PhoneOnClient, SentCode> byPhone;
  Allowance<PhoneOnClient> resends{1, kResendInterval};
  Allowance<PhoneOnClient> perPhoneOnClient{kCodesPerPhoneOnClientHour, kHour};
  Allowance<std::string> perPhone{kCodesPerPhoneHour, kHour};
  /// Bound by the client's crowd, below its top.
  Allowance<std::string> perClient{kMostCodesPerCrowdedClientHour, kHour};
  Allowance<PhoneOnClient> wrongGuesses{kWrongGuessesPerPhoneHour, kHour};
  Allowance<std::string> wrongGuessesPerClient{kWrongGuessesPerClientHour, kHour};
  /// What a code that signed in cost.
  void GiveBack(const PhoneOnClient& asker, Time sentAt) {
    perPhoneOnClient.Return(asker, sentAt);
    perPhone.Return(asker.first, sentAt);
    perClient.Return(asker.second, sentAt);
  }

  /// Whether the phone on the client takes guesses at all: not past its own wrong ones.
  bool TakesGuesses(const PhoneOnClient& asker, Time now) { return wrongGuesses.Allows(asker, now); }
  /// Whether each of the phone's codes takes only its first guess there: past the client's wrong guesses over all its
  /// phones, unless its owner signed in there. Whoever asked for the code types it right at once, so that a new pupil
  /// behind his school's address still signs in, while a guesser there has one guess for each code that he is sent.
  bool TakesOneGuessACode(const PhoneOnClient& asker, Time now, bool isOwnersAddress) {
    return !isOwnersAddress && !wrongGuessesPerClient.Allows(asker.second, now);
  }
};

/// The client's bound of codes that do not sign in: its own, and one more for each phone that has signed in from it.
int CodesForClientHour(Call& call) {
  const int64_t crowd =
      call.db.Number("SELECT count(*) FROM (SELECT 1 FROM phoneOwnersAddresses WHERE client = ? LIMIT ?)", call.client,
                     kMostCodesPerCrowdedClientHour - kCodesPerClientHour);
  return kCodesPerClientHour + static_cast<int>(crowd);
}

/// Whether the client may be sent another code that may never sign in. Its crowd is counted only past its own bound.
bool ClientTakesCode(Call& call, SentCodes& codes) {
  const int held = codes.perClient.Held(call.client, call.now);
  return held < kCodesPerClientHour || held < CodesForClientHour(call);
}

void SendCode(Call& call, const RequestPhoneCode_C2S& request) { SendPhoneCode(call, request.phonenum()); }

const DomainEntry kPhoneCodes("phone codes", [](Domain& domain) {
  // Kept across restarts, so that a restart does not leave an owner's addresses bound as strangers' are.
  domain.Migrate(1, R"(
    CREATE TABLE phoneOwnersAddresses (
      phone TEXT NOT NULL,
      client TEXT NOT NULL,
      signedInAt INTEGER NOT NULL,
      PRIMARY KEY (phone, client)) WITHOUT ROWID)");
  // A client's crowd: the phones that have signed in from it.
  domain.Migrate(2, "CREATE INDEX phoneOwnersAddressesByClient ON phoneOwnersAddresses (client)");
  domain.Handle(SendCode, Access::Everyone);
});

}  // namespace

bool IsOwnersAddress(Call& call, const std::string& phone) {
  return call.db.Exists("SELECT 1 FROM phoneOwnersAddresses WHERE phone = ? AND client = ?", phone, call.client);
}

void RememberOwnersAddress(Call& call, const std::string& phone) {
  call.db.Run("REPLACE INTO phoneOwnersAddresses VALUES (?, ?, ?)", phone, call.client, call.now);
  call.db.Run(
      "DELETE FROM phoneOwnersAddresses WHERE phone = ?1 AND client NOT IN (SELECT client FROM phoneOwnersAddresses "
      "WHERE phone = ?1 ORDER BY signedInAt DESC LIMIT ?2)",
      phone, kOwnersAddresses);
}

void SendPhoneCode(Call& call, const std::string& phone) {
  Require(phone.size() == kPhoneDigits && phone.starts_with('1') && ParseInteger(phone), ERROR_CODE_SEND_ERROR);
  Require(call.world.options.onPhoneCode != nullptr, ERROR_CODE_SEND_ERROR);

  auto& codes = call.Memory<SentCodes>();
  const PhoneOnClient asker{phone, call.client};
  const bool isOwnersAddress = IsOwnersAddress(call, phone);
  Require(codes.TakesGuesses(asker, call.now), ERROR_CODE_SEND_ERROR);
  // The phone's bound over all clients, which strangers reach together, leaves each client its first code of the hour,
  // so that its owner on an address that is new to him still signs in.
  const bool isFirstHere = codes.perPhoneOnClient.Held(asker, call.now) == 0;
  Require(codes.resends.Allows(asker, call.now) && codes.perPhoneOnClient.Allows(asker, call.now) &&
              (isOwnersAddress ||
               ((isFirstHere || codes.perPhone.Allows(phone, call.now)) && ClientTakesCode(call, codes))),
          ERROR_CODE_SEND_ERROR);
  codes.perClient.Count(call.client, call.now);
  codes.resends.Take(asker, call.now);
  codes.perPhoneOnClient.Take(asker, call.now);
  codes.perPhone.Count(phone, call.now);

  // The code is sent, and kept for its check, only once the request's answer says so.
  call.OnceKept([&codes, asker, now = call.now, send = call.world.options.onPhoneCode] {
    std::erase_if(codes.byPhone, [&](const auto& entry) { return entry.second.expiresAt <= now; });
    SentCode& sent =
        codes.byPhone[asker] = {fmt::format("{:06}", RandomBelow(kCodeCount)), now, now + kCodeLifetime, kTries};
    send(asker.first, sent.digits);
  });
}

void UsePhoneCode(Call& call, const std::string& phone, const std::string& code) {
  auto& codes = call.Memory<SentCodes>();
  const PhoneOnClient asker{phone, call.client};
  const auto entry = codes.byPhone.find(asker);
  Require(entry != codes.byPhone.end(), ERROR_CODE_CHECK_ERROR);
  SentCode& sent = entry->second;
  const bool takesOneGuess = codes.TakesOneGuessACode(asker, call.now, IsOwnersAddress(call, phone));
  if (!codes.TakesGuesses(asker, call.now) || (takesOneGuess && sent.triesLeft < kTries)) {
    codes.byPhone.erase(entry);
    throw Refusal(ERROR_CODE_CHECK_ERROR);
  }
  if (takesOneGuess) sent.triesLeft = 1;
  const bool isRight = sent.expiresAt > call.now && SameSecret(code, sent.digits);
  if (isRight) {
    RememberOwnersAddress(call, phone);
    // Spent only by a call that is kept: one whose writes fail, as on a disk that filled, leaves it for the next try.
    call.OnceKept([&codes, asker, sentAt = sent.sentAt] {
      const auto spent = codes.byPhone.find(asker);
      if (spent == codes.byPhone.end() || spent->second.sentAt != sentAt) return;
      codes.wrongGuesses.Clear(asker);
      codes.GiveBack(asker, sentAt);
      codes.byPhone.erase(spent);
    });
    return;
  }
  if (--sent.triesLeft == 0) codes.byPhone.erase(entry);
  codes.wrongGuesses.Count(asker, call.now);
  codes.wrongGuessesPerClient.Count(call.client, call.now);
  throw Refusal(ERROR_CODE_CHECK_ERROR);
}

}  // namespace server
