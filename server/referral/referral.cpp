// The referral campaign. A user asks to join, and an operator approves; a friend who then binds the user's serial
// number as an invitation code earns the user a share of every membership that the friend buys, into the wallet.

#include "server/account/users.h"
#include "server/campaigns/campaigns.h"
#include "server/core/domain.h"
#include "server/core/events.h"
#include "server/membership/orders.h"
#include "server/messages/message_centre.h"
#include "server/wallet/wallet.h"

namespace server {
namespace {

/// What a promoter earns of a friend's membership, in hundredths of its price, rounded down to a cent.
constexpr int64_t kSharePercent = 20;
constexpr int kRankingLength = 50;

UserSpreadStatusEnum StatusOf(Call& call, UserId user) {
  const auto row = call.db.First("SELECT status FROM promoters WHERE user = ?", user);
  return row ? static_cast<UserSpreadStatusEnum>(row->Int("status")) : NO_JOIN;
}

int64_t EarnedBy(Call& call, UserId user) {
  return call.db.Number("SELECT COALESCE(SUM(cents), 0) FROM referralGains WHERE promoter = ?", user);
}

void DescribeCampaign(Call& call, const RunningCampaign*, RequestActiveInfo_S2C& reply) {
  SpreadRecruitActiveInfo& info = *reply.mutable_spreadrecruitactiveinfo();
  info.set_userspreadstatus(StatusOf(call, call.user));
  info.set_activegain(YuanText(EarnedBy(call, call.user)));
}

/// Joining waits for an operator. Asking again changes nothing.
void Join(Call& call, const RequestUserJoinSpreadActive_C2S&) {
  call.db.Run("INSERT OR IGNORE INTO promoters (user, status, askedAt) VALUES (?, ?, ?)", call.user, CHECKING,
              call.now);
}

/// The code is the inviter's serial number, which the invitation link carries. A user is invited once.
void BindInviteCode(Call& call, const RequestUserBindInviteCode_C2S& request) {
  const auto inviter = call.db.First("SELECT id FROM users WHERE serialNumber = ?", request.invitecode());
  Require(inviter.has_value(), ERROR_INVITE_CODE_ERROR);
  Require(inviter->Long("id") != call.user, ERROR_INVITE_CODE_IS_NOT_BIND_YOURSELF);
  Require(!call.db.Exists("SELECT 1 FROM invitations WHERE invitee = ?", call.user),
          ERROR_USER_ALREADY_BIND_INVITE_CODE);
  call.db.Run("INSERT INTO invitations (invitee, inviter, at) VALUES (?, ?, ?)", call.user, inviter->Long("id"),
              call.now);
}

/// Only an approved promoter earns, and only from purchases made after the approval.
void ShareMembership(Call& call, const MembershipBought& bought) {
  const auto inviter = call.db.First("SELECT inviter FROM invitations WHERE invitee = ?", call.user);
  if (!inviter || StatusOf(call, inviter->Long("inviter")) != ALREADY_JOIN) return;
  const int64_t cents = bought.price * kSharePercent / 100;
  if (cents <= 0) return;
  call.db.Run("INSERT INTO referralGains (promoter, buyer, sku, cents, at) VALUES (?, ?, ?, ?, ?)",
              inviter->Long("inviter"), call.user, bought.productId, cents, call.now);
  Credit(call, inviter->Long("inviter"), cents, fmt::format("referral of {}", call.user));
}

RequestSpreadActiveGainDetail_S2C Gains(Call& call, const RequestSpreadActiveGainDetail_C2S&) {
  RequestSpreadActiveGainDetail_S2C reply;
  for (const Row& row :
       call.db.Rows("SELECT buyer, sku, cents FROM referralGains WHERE promoter = ? ORDER BY id DESC", call.user)) {
    SpreadActiveGainDetail& gain = *reply.add_spreadactivegaindetail();
    *gain.mutable_userbaseinfo() = BaseInfoOf(call, row.Long("buyer"));
    gain.set_skuid(row.Int("sku"));
    gain.set_activegain(YuanText(row.Long("cents")));
  }
  return reply;
}

RequestSpreadActiveGainRanking_S2C Ranking(Call& call, const RequestSpreadActiveGainRanking_C2S&) {
  RequestSpreadActiveGainRanking_S2C reply;
  for (const Row& row : call.db.Rows("SELECT promoter, SUM(cents) AS earned FROM referralGains GROUP BY promoter "
                                     "ORDER BY earned DESC, MIN(at) LIMIT ?",
                                     kRankingLength)) {
    SpreadActiveGainRanking& entry = *reply.add_spreadactivegainranking();
    *entry.mutable_userbaseinfo() = BaseInfoOf(call, row.Long("promoter"));
    entry.set_activegain(YuanText(row.Long("earned")));
  }
  return reply;
}

void Approve(Call& call, UserId user) {
  call.db.Run("UPDATE promoters SET status = ?, approvedAt = ? WHERE user = ?", ALREADY_JOIN, call.now, user);
  Deliver(
      call, user,
      SystemMessage(SPREAD_CHECKING_PASS, "邀请有礼审核通过",
                    "你已成为 Velorin 推广员。\n"
                    "把邀请链接分享给朋友：朋友开通会员时，你会得到会员价格的两成，存入你的钱包，满 10 元即可提现。"));
}

/// Approves the accounts named, or, with none, every one that waits.
std::string ApproveByHand(Call& call, const std::vector<std::string>& arguments) {
  std::vector<UserId> users;
  for (const std::string& name : arguments) users.push_back(UserNamed(call, name));
  if (arguments.empty()) {
    for (const Row& row : call.db.Rows("SELECT user FROM promoters WHERE status = ?", CHECKING))
      users.push_back(row.Long("user"));
  }
  int approved = 0;
  for (const UserId user : users) {
    if (StatusOf(call, user) != CHECKING) continue;
    Approve(call, user);
    ++approved;
  }
  return fmt::format("{} promoter{} approved", approved, approved == 1 ? "" : "s");
}

/// It runs all the time, whatever the calendar says.
const ActiveInfoEntry kInfo(SPREAD_RECRUIT_ACTIVE, DescribeCampaign);

const DomainEntry kReferral("referral", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE promoters (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      status INTEGER NOT NULL,
      askedAt INTEGER NOT NULL,
      approvedAt INTEGER);
    CREATE TABLE invitations (
      invitee INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      inviter INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      at INTEGER NOT NULL);
    CREATE TABLE referral_gains (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      promoter INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      buyer INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      sku INTEGER NOT NULL,
      cents INTEGER NOT NULL,
      at INTEGER NOT NULL);
    CREATE INDEX gainsByPromoter ON referral_gains (promoter))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE referral_gains RENAME TO referralGains)");
  domain.On(ShareMembership);
  domain.Handle(Join);
  domain.Handle(BindInviteCode);
  domain.Handle(Gains);
  domain.Handle(Ranking);
  domain.Offer("approve-referral", "[SERIAL-OR-PHONE…]", ApproveByHand);
});

}  // namespace
}  // namespace server
