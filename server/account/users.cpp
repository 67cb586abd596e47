/*
 * Keeps a row for each user: the profile as a serialized message, beside columns for what a client
 * may not set. Profiles are stripped and checked by EditablePart, IsAvatarSafe and IsAcceptable
 * before they are stored, and ProfileOf lays the columns over them when they are read. CreateUser
 * sets the calling user, on whom the later steps of a first login depend. Creation, description
 * and deletion of an account are announced through Notify.
 */
#include "server/account/users.h"

#include "server/account/credentials.h"
#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/core/events.h"
#include "server/core/fields.h"
#include "server/system/uploads.h"

namespace server {
namespace {

constexpr size_t kMaxProfileBytes = 2048;
// Serial numbers run from 10,000,000 to 99,999,999, so they have eight digits and cannot be
// mistaken for an eleven-digit phone in UserNamed.
constexpr int kFirstSerialNumber = 10'000'000;
constexpr int kSerialNumberCount = 90'000'000;

/// Random, so that the public number tells nothing about other accounts.
int FreeSerialNumber(Call& call) {
  // Draws again on a number that is taken, since the UNIQUE column would fail the insert.
  while (true) {
    const int number = kFirstSerialNumber + RandomBelow(kSerialNumberCount);
    if (!call.db.Exists("SELECT 1 FROM users WHERE serialNumber = ?", number)) return number;
  }
}

/// The part of a profile that is the user's to say.
SimpleUserInfo EditablePart(Call& call, SimpleUserInfo profile) {
  // Unknown fields would otherwise be stored with the profile and handed on to whoever reads it.
  profile.DiscardUnknownFields();
  profile.clear_userid();
  profile.clear_serialnumber();
  profile.clear_createtime();
  profile.clear_vipplanname();
  profile.clear_spreadactivepopups();
  profile.clear_totallogindays();
  // Kept as a path; ProfileOf makes an address of it again for each reply.
  if (profile.has_avatar()) profile.set_avatar(call.PathOf(profile.avatar()));
  return profile;
}

/// Others see the nickname; the birthday gives the user's age.
bool IsAcceptable(const SimpleUserInfo& profile, Day today) {
  // An unset nickname arrives here as an empty string, which is why CreateUser tests for emptiness
  // itself.
  return IsNickname(profile.nickname()) && (!profile.has_birthday() || IsBirthday(profile.birthday(), today)) &&
         profile.ByteSizeLong() <= kMaxProfileBytes;
}

/// Other users' apps fetch and decode the avatar, so it must be a picture among the uploads, checked by this server.
bool IsAvatarSafe(Call& call, const std::string& avatar) {
  return avatar.empty() || IsUploadedPicture(call, avatar, PictureUse::Avatar);
}

// Refuses when the user has no row, so callers use the result without a check.
Row UserRow(Call& call, UserId user) {
  const auto row = call.db.First("SELECT * FROM users WHERE id = ?", user);
  Require(row.has_value(), ERROR_USER_NULL);
  return *row;
}

RequestUserInfo_S2C UserInfo(Call& call, const RequestUserInfo_C2S&) {
  RequestUserInfo_S2C reply;
  *reply.mutable_simpleinfo() = ProfileOf(call, call.user);
  *reply.mutable_otherinfo() = DescribeAccount(call);
  return reply;
}

void ChangeProfile(Call& call, const RequestResetUserInfo_C2S& request) {
  auto profile = UserRow(call, call.user).Message<SimpleUserInfo>("profile");
  const SimpleUserInfo change = EditablePart(call, request.simpleinfo());
  Require(!change.has_avatar() || IsAvatarSafe(call, change.avatar()));
  Require(IsAcceptable(change, call.today));
  // Merging overwrites only the fields that the change carries: one with just a birthday leaves
  // the avatar alone.
  profile.MergeFrom(change);
  // Checked again because the sum can be too large where the parts were not: 1,500 stored bytes
  // and 1,500 bytes of other fields each pass, but not the 3,000 together.
  Require(profile.ByteSizeLong() <= kMaxProfileBytes);
  call.db.Run("UPDATE users SET profile = ? WHERE id = ?", profile, call.user);
}

void DeleteAccount(Call& call, const RequestCancelAccount_C2S&) {
  // Announced while the user's row still exists; after the DELETE, UserRow would refuse this user.
  call.Notify(AccountDeleted{});
  // Credentials, password, tokens, addresses and reminders reference this row with ON DELETE
  // CASCADE, so they need no statements of their own.
  call.db.Run("DELETE FROM users WHERE id = ?", call.user);
}

const DomainEntry kUsers("users", [](Domain& domain) {
  // AUTOINCREMENT keeps the id of a deleted user from being given out again.
  domain.Migrate(1, R"(
    CREATE TABLE users (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      serialNumber INTEGER NOT NULL UNIQUE,
      createdAt INTEGER NOT NULL,
      loginDays INTEGER NOT NULL DEFAULT 0,
      lastLoginDay INTEGER NOT NULL DEFAULT 0,
      profile BLOB NOT NULL))");
  domain.Handle(UserInfo);
  domain.Handle(ChangeProfile);
  domain.Handle(DeleteAccount);
});

}  // namespace

// Mends what the offered profile has wrong instead of refusing, so that an odd avatar, birthday or
// nickname does not stop a first login.
void CreateUser(Call& call, const SimpleUserInfo& offered) {
  constexpr int kNickNameDigits = 10'000;
  const int serialNumber = FreeSerialNumber(call);
  SimpleUserInfo profile = EditablePart(call, offered);
  if (!IsAvatarSafe(call, profile.avatar())) profile.clear_avatar();
  if (profile.has_birthday() && !IsBirthday(profile.birthday(), call.today)) profile.clear_birthday();
  if (!IsAcceptable(profile, call.today) || profile.nickname().empty()) {
    // Serial number 12,345,678 gives the digits 5678, and 10,000,042 gives 0042. Such names can
    // repeat; the serial number does not.
    profile.set_nickname(fmt::format("读者{:04}", serialNumber % kNickNameDigits));
  }
  // Bind and IssueToken act for call.user, so it must be set before they run.
  call.user = call.db.Insert("INSERT INTO users (serialNumber, createdAt, profile) VALUES (?, ?, ?)", serialNumber,
                             call.now, profile);
  call.Notify(AccountCreated{});
}

void CountLoginDay(Call& call) {
  // The day is compared in the statement itself: the first login of a day raises the count, and a
  // second matches no row.
  call.db.Run("UPDATE users SET loginDays = loginDays + 1, lastLoginDay = ?1 WHERE id = ?2 AND lastLoginDay < ?1",
              call.today, call.user);
}

SimpleUserInfo ProfileOf(Call& call, UserId user) {
  const Row row = UserRow(call, user);
  auto profile = row.Message<SimpleUserInfo>("profile");
  profile.set_userid(std::to_string(user));
  profile.set_serialnumber(std::to_string(row.Long("serialNumber")));
  profile.set_createtime(row.Long("createdAt"));
  profile.set_totallogindays(row.Int("loginDays"));
  // Fetched as large as an avatar is drawn, whenever the picture was uploaded.
  profile.set_avatar(call.AddressOf(AvatarPathOf(call, profile.avatar())));
  return profile;
}

UserOtherInfo DescribeAccount(Call& call) {
  UserOtherInfo account;
  // BindAccount deletes the device credential, which ends this state.
  account.set_guest(HasCredential(call, Credential::Device));
  account.set_phonenum(BoundPhone(call));
  account.set_finishbindphone(HasCredential(call, Credential::Phone));
  account.set_finishbindwechat(HasCredential(call, Credential::Wechat));
  account.set_finishbindqq(HasCredential(call, Credential::Qq));
  account.set_finishsetpswd(HasPassword(call));
  account.set_servertime(std::to_string(call.now));
  account.set_plan(kPlanType);
  account.set_planname(kPlanName);
  call.Notify(AccountDescribed{account});
  return account;
}

std::vector<UserId> AllUsers(Call& call) {
  std::vector<UserId> users;
  for (const Row& row : call.db.Rows("SELECT id FROM users")) users.push_back(row.Long("id"));
  return users;
}

UserId UserNamed(Call& call, const std::string& serialOrPhone) {
  // The phone is tried first; kNobody counts as false and falls through to the serial number.
  if (const UserId owner = OwnerOf(call, Credential::Phone, serialOrPhone)) return owner;
  const auto row = call.db.First("SELECT id FROM users WHERE serialNumber = ?", serialOrPhone);
  if (!row) throw Refusal(ERROR_USER_NULL, "nobody is " + serialOrPhone);
  return row->Long("id");
}

UserBaseInfo BaseInfoOf(Call& call, UserId user) {
  const SimpleUserInfo profile = ProfileOf(call, user);
  UserBaseInfo info;
  info.set_userid(user);
  info.set_nickname(profile.nickname());
  info.set_headimgurl(profile.avatar());
  info.set_sex(profile.sex());
  info.set_serialnumber(profile.serialnumber());
  return info;
}

}  // namespace server
