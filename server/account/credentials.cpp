#include "server/account/credentials.h"

#include "server/account/phone_codes.h"
#include "server/account/tokens.h"
#include "server/core/allowance.h"
#include "server/core/crypto.h"
#include "server/core/domain.h"

namespace server {
namespace {

constexpr Time kProofLifetime = 15 * kMinute;
constexpr size_t kMd5Digits = 32;
/// Wrong passwords, and questions about phones, per account or phone and per client address in an hour. Every
/// refused password has cost the stretching of one, which all other requests wait for.
constexpr int kWrongPasswordsPerPhoneHour = 10;
constexpr int kWrongPasswordsPerClientHour = 30;
constexpr int kPhoneQuestionsPerUserHour = 10;
constexpr int kPhoneQuestionsPerClientHour = 30;

/// In memory, so that the refusal that counts a try cannot roll it back.
struct Tries {
  Allowance<std::string> wrongPasswordsPerPhone{kWrongPasswordsPerPhoneHour, kHour};
  Allowance<std::string> wrongPasswordsPerClient{kWrongPasswordsPerClientHour, kHour};
  Allowance<UserId> phoneQuestionsPerUser{kPhoneQuestionsPerUserHour, kHour};
  Allowance<std::string> phoneQuestionsPerClient{kPhoneQuestionsPerClientHour, kHour};
};

/// Until when each user counts as having shown that they hold their bound phone.
struct PhoneProofs {
  std::map<UserId, Time> validUntil;
};

/// Any id but a phone number is enough to sign in with, and so is kept like a token.
std::string StoredForm(Credential kind, const std::string& id) {
  return kind == Credential::Phone ? id : Fingerprint(id);
}

/// Whether a phone is registered is asked before a code is sent for binding, and told by a bind, so a person asks it a
/// few times; a stranger would ask it of every number.
void CountPhoneQuestion(Call& call) {
  auto& tries = call.Memory<Tries>();
  Require(tries.phoneQuestionsPerUser.Allows(call.user, call.now) &&
              tries.phoneQuestionsPerClient.Take(call.client, call.now),
          ERROR_CODE_SEND_ERROR);
  tries.phoneQuestionsPerUser.Take(call.user, call.now);
}

RequestPhoneRegisteredStatus_S2C IsPhoneTaken(Call& call, const RequestPhoneRegisteredStatus_C2S& request) {
  CountPhoneQuestion(call);
  RequestPhoneRegisteredStatus_S2C reply;
  reply.set_finishregistered(OwnerOf(call, Credential::Phone, request.phone()) != kNobody);
  return reply;
}

void ProvePhone(Call& call, const RequestCheckPhoneCode_C2S& request) {
  Require(request.phone() == BoundPhone(call), ERROR_CODE_CHECK_ERROR);
  UsePhoneCode(call, request.phone(), request.code());
  call.Memory<PhoneProofs>().validUntil[call.user] = call.now + kProofLifetime;
}

Credential CredentialOf(BindAccountType type) {
  return type == BIND_PHONE ? Credential::Phone : type == BIND_WECHAT ? Credential::Wechat : Credential::Qq;
}

CommonResult_S2C BindAccount(Call& call, const RequestBindThirdAccount_C2S& request) {
  const Credential kind = CredentialOf(request.bindtype());
  const std::string& id = kind == Credential::Phone ? request.phone() : request.openid();
  auto& proofs = call.Memory<PhoneProofs>().validUntil;
  Require(!id.empty(), ERROR_PROTO_PARAM_NOT_ENOUGH);
  Require(!HasCredential(call, Credential::Phone) || proofs[call.user] > call.now, ERROR_CODE_CHECK_ERROR);
  // Only the phone's holder learns whether it is taken.
  if (kind == Credential::Phone) {
    CountPhoneQuestion(call);
    UsePhoneCode(call, id, request.code());
  }
  Require(OwnerOf(call, kind, id) == kNobody, ERRPR_SETTING_FINISH_BIND);

  Bind(call, kind, id);
  proofs.erase(call.user);
  // A guest has become a user, whose account the device alone must no longer open.
  call.db.Run("DELETE FROM credentials WHERE user = ? AND kind = ?", call.user, Credential::Device);

  CommonResult_S2C result;
  result.set_params(BindAccountType_Name(request.bindtype()));
  return result;
}

void SetPassword(Call& call, const RequestResetPswd_C2S& request) {
  Require(request.md5password().size() == kMd5Digits);
  UsePhoneCode(call, request.phonenum(), request.code());
  const UserId owner = OwnerOf(call, Credential::Phone, request.phonenum());
  Require(owner != kNobody, ERROR_USER_NULL);
  call.db.Run("REPLACE INTO passwords VALUES (?, ?)", owner, HashPassword(request.md5password()));
  RevokeOtherTokens(call, owner);
}

const DomainEntry kCredentials("credentials", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE credentials (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      kind INTEGER NOT NULL,
      id TEXT NOT NULL,
      PRIMARY KEY (user, kind),
      UNIQUE (kind, id));
    CREATE TABLE passwords (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      hash TEXT NOT NULL))");
  domain.Handle(IsPhoneTaken);
  domain.Handle(ProvePhone);
  domain.Handle(BindAccount);
  domain.Handle(SetPassword, Access::Everyone);
});

}  // namespace

UserId OwnerOf(Call& call, Credential kind, const std::string& id) {
  return call.db.Number("SELECT user FROM credentials WHERE kind = ? AND id = ?", kind, StoredForm(kind, id));
}

void Bind(Call& call, Credential kind, const std::string& id) {
  call.db.Run("INSERT INTO credentials VALUES (?, ?, ?) ON CONFLICT (user, kind) DO UPDATE SET id = excluded.id",
              call.user, kind, StoredForm(kind, id));
}

bool HasCredential(Call& call, Credential kind) {
  return call.db.Exists("SELECT 1 FROM credentials WHERE user = ? AND kind = ?", call.user, kind);
}

bool IsGuest(Call& call, UserId user) {
  return !call.db.Exists("SELECT 1 FROM credentials WHERE user = ? AND kind != ?", user, Credential::Device);
}

std::string BoundPhone(Call& call) {
  const auto row =
      call.db.First("SELECT id FROM credentials WHERE user = ? AND kind = ?", call.user, Credential::Phone);
  return row ? row->Text("id") : "";
}

bool HasPassword(Call& call) { return call.db.Exists("SELECT 1 FROM passwords WHERE user = ?", call.user); }

void StretchPasswordAhead(const Domain::Peek& peek, const std::string& phone, const std::string& password) {
  std::string hash;
  peek([&](Call& call) {
    auto& tries = call.Memory<Tries>();
    if (!tries.wrongPasswordsPerPhone.Allows(phone, call.now) ||
        !tries.wrongPasswordsPerClient.Allows(call.client, call.now))
      return;
    const auto row =
        call.db.First("SELECT hash FROM passwords WHERE user = ?", OwnerOf(call, Credential::Phone, phone));
    if (row) hash = row->Text("hash");
  });
  if (!hash.empty()) StretchAhead(password, hash);
}

UserId PasswordOwner(Call& call, const std::string& phone, const std::string& password) {
  auto& tries = call.Memory<Tries>();
  Require(tries.wrongPasswordsPerPhone.Allows(phone, call.now) &&
              tries.wrongPasswordsPerClient.Allows(call.client, call.now),
          ERROR_LOGIN_PSWD);
  const UserId owner = OwnerOf(call, Credential::Phone, phone);
  const auto row = call.db.First("SELECT hash FROM passwords WHERE user = ?", owner);
  if (row && MatchesPassword(password, row->Text("hash"))) {
    tries.wrongPasswordsPerPhone.Clear(phone);
    return owner;
  }
  tries.wrongPasswordsPerPhone.Count(phone, call.now);
  tries.wrongPasswordsPerClient.Count(call.client, call.now);
  throw Refusal(ERROR_LOGIN_PSWD);
}

}  // namespace server
