// Every way of signing in. All but the token and the password make the account if it is new.

#include "server/account/credentials.h"
#include "server/account/phone_codes.h"
#include "server/account/tokens.h"
#include "server/account/users.h"
#include "server/core/allowance.h"
#include "server/core/domain.h"
#include "server/core/doors.h"

namespace server {
namespace {

using namespace doors;

enum class Account { Known, New };

struct NewAccounts {
  Allowance<std::string> perClientHour{kNewAccountsPerClientHour, kHour};
  Allowance<std::string> perClientDay{kNewAccountsPerClientDay, kDay};
};

Account FindOrCreate(Call& call, const RequestLogin_C2S& request, Credential kind, const std::string& id) {
  Require(!id.empty(), ERROR_PROTO_PARAM_NOT_ENOUGH);
  call.user = OwnerOf(call, kind, id);
  if (call.user != kNobody) return Account::Known;

  auto& made = call.Memory<NewAccounts>();
  Require(made.perClientHour.Allows(call.client, call.now) && made.perClientDay.Allows(call.client, call.now),
          ERROR_LONGIN_INIT_USER);
  made.perClientHour.Take(call.client, call.now);
  made.perClientDay.Take(call.client, call.now);
  SimpleUserInfo offered;
  offered.set_nickname(request.nickname());
  offered.set_avatar(request.avatar());
  offered.set_sex(request.sex());
  CreateUser(call, offered);
  Bind(call, kind, id);
  return Account::New;
}

/// Sets the calling user, or refuses.
Account Identify(Call& call, const RequestLogin_C2S& request) {
  switch (request.logintype()) {
    case LOGIN_BY_TOKEN:
      call.user = UserOfToken(call, request.token());
      Require(call.user != kNobody, ERROR_LOGIN_TOKEN_EXPIRED);
      return Account::Known;
    case LOGIN_BY_PHONE_PASSWORD:
      call.user = PasswordOwner(call, request.phonenum(), request.md5password());
      return Account::Known;
    case LOGIN_BY_PHONE_CODE:
      UsePhoneCode(call, request.phonenum(), request.code());
      return FindOrCreate(call, request, Credential::Phone, request.phonenum());
    case LOGIN_BY_GUEST: return FindOrCreate(call, request, Credential::Device, request.machinecode());
    case LOGIN_BY_WECHAT: return FindOrCreate(call, request, Credential::Wechat, request.openid());
    case LOGIN_BY_QQ: return FindOrCreate(call, request, Credential::Qq, request.openid());
    case LOGIN_BY_APPLE_ID: return FindOrCreate(call, request, Credential::Apple, request.openid());
    case LOGIN_BY_HUAWEI: return FindOrCreate(call, request, Credential::Huawei, request.openid());
    case LOGIN_BY_OPPO: return FindOrCreate(call, request, Credential::Oppo, request.openid());
    case ONE_CLICK_LOGIN: break;  // There is no carrier who could vouch for the number.
  }
  throw Refusal(ERROR_LONGIN_INIT_USER);
}

void AddAccount(Call& call, RequestLogin_S2C& reply) {
  *reply.mutable_simpleinfo() = ProfileOf(call, call.user);
  *reply.mutable_otherinfo() = DescribeAccount(call);
  reply.set_totalplaydays(reply.simpleinfo().totallogindays());
}

RequestLogin_S2C Login(Call& call, const RequestLogin_C2S& request) {
  // A saved token is kept rather than replaced, so that a lost reply does not sign the user out.
  const bool keepsToken = request.logintype() == LOGIN_BY_TOKEN;
  // When writes fail, as on a full disk, a saved login still signs in, to read what is kept; it is neither renewed
  // nor counted. Every other way keeps a new token, and so needs room: it is refused before a code is spent.
  const bool keepsRecords = !call.IsWithoutRoom();
  Require(keepsRecords || keepsToken, ERROR_STORAGE_FULL);
  RequestLogin_S2C reply;
  reply.set_isnewuser(Identify(call, request) == Account::New);
  if (keepsToken && keepsRecords) RenewToken(call, request.token());
  reply.set_token(keepsToken ? request.token() : IssueToken(call));
  if (keepsRecords) CountLoginDay(call);

  call.ReadForReply(AddAccount);
  reply.set_sockethost(call.world.socketHost);
  reply.set_logintype(request.logintype());
  // No account here is older than the reading coins.
  reply.set_isreadbookuser(true);
  return reply;
}

/// A password's stretching takes long enough that every other call would wait for it.
void StretchBeforeLogin(const Domain::Peek& peek, const RequestLogin_C2S& request) {
  if (request.logintype() == LOGIN_BY_PHONE_PASSWORD)
    StretchPasswordAhead(peek, request.phonenum(), request.md5password());
}

const DomainEntry kLogin("login", [](Domain& domain) {
  domain.Handle(Login, Access::Everyone, WithoutRoom::Reads);
  domain.Ahead(StretchBeforeLogin);
});

}  // namespace
}  // namespace server
