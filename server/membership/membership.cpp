/*
 * Keeps each user's membership level and end time, and a balance of reading coins. Expiry is
 * judged against the clock on reading, so a stored level stops counting once endsAt has passed,
 * even if AnnounceExpiry has not yet reset the row. Granting builds on that same reading: it
 * extends the time, may raise the level, and can add bonus coins to the balance.
 */
#include "server/membership/membership.h"

#include "server/account/users.h"
#include "server/core/domain.h"
#include "server/core/events.h"
#include "server/membership/products.h"

namespace server {
namespace {

constexpr int kLifelongDays = 100 * 365;

void AnnounceExpiry(Call& call, const UserSeen&) {
  // Resetting the level keeps the row from matching again, so one expiry gives one alert. The end
  // time is left in place.
  if (call.db.Run("UPDATE memberships SET level = ?1 WHERE user = ?2 AND level != ?1 AND endsAt <= ?3", VIP_NULL,
                  call.user, call.now)) {
    call.Push(call.user, AlertVipExpired_S2C());
  }
}

void Describe(Call& call, const AccountDescribed& described) {
  const Membership membership = MembershipOf(call, call.user);
  described.account.set_vip(membership.IsMember());
  described.account.set_viplevel(membership.level);
  described.account.set_vipendtime(membership.endsAt);
  described.account.set_readgold(ReadingCoins(call));
}

const DomainEntry kMembership("membership", [](Domain& domain) {
  domain.Ready([](Call& call) { call.Memory<Products>(); });
  domain.Migrate(1, R"(
    CREATE TABLE memberships (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      level INTEGER NOT NULL,
      endsAt INTEGER NOT NULL);
    CREATE TABLE readingCoins (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      balance INTEGER NOT NULL))");
  domain.On(AnnounceExpiry);
  domain.On(Describe);
});

}  // namespace

Membership MembershipOf(Call& call, UserId user) {
  const auto row = call.db.First("SELECT level, endsAt FROM memberships WHERE user = ?", user);
  Membership membership;
  if (row) {
    membership.endsAt = row->Long("endsAt");
    if (membership.endsAt > call.now) membership.level = static_cast<VipLevel>(row->Int("level"));
  }
  const ShopRules& rules = call.Memory<Products>().Rules();
  // Both flags must follow the expiry check above, as they are looked up by the level that still
  // counts, not by the stored one.
  membership.isLifelong = rules.IsLifelong(membership.level);
  membership.receivesGiftCard = rules.MayReceiveGiftCard(membership.level);
  return membership;
}

int64_t MemberCount(Call& call) {
  return call.db.Number("SELECT count(*) FROM memberships WHERE endsAt > ?", call.now);
}

// Adds the product's days to what is left: with 10 days remaining, a 30-day product ends 40 days
// from now, while a lapsed membership starts again from now. A product without days gets
// kLifelongDays. Returns the new end.
Time GrantMembership(Call& call, const Product& product) {
  const Membership before = MembershipOf(call, call.user);
  const ShopRules& rules = call.Memory<Products>().Rules();
  // A lifelong member who moves up a rank keeps the end that they have: life is not sold twice.
  const Time endsAt = before.IsLifelong()
                          ? before.endsAt
                          : std::max(before.endsAt, call.now) + product.days.value_or(kLifelongDays) * kDay;
  // A product of equal or lower rank adds time without lowering the level.
  const bool isRaised = rules.LevelOf(product.level).rank > rules.LevelOf(before.level).rank;
  call.db.Run("REPLACE INTO memberships VALUES (?, ?, ?)", call.user, isRaised ? product.level : before.level, endsAt);
  // The bonus depends on the level held before this grant, so the reading taken at the top is
  // used.
  if (product.rule) AddReadingCoins(call, rules.BonusCoins(*product.rule, before.level));
  return endsAt;
}

int64_t ReadingCoins(Call& call) {
  return call.db.Number("SELECT balance FROM readingCoins WHERE user = ?", call.user);
}

// A negative amount spends coins. From a balance of 50, -50 leaves 0, while -80 is refused before
// anything is written.
void AddReadingCoins(Call& call, int64_t amount) {
  const int64_t balance = ReadingCoins(call) + amount;
  Require(balance >= 0, ERROR_WALLET_GOLD_NOT_ENOUGH);
  call.db.Run("REPLACE INTO readingCoins VALUES (?, ?)", call.user, balance);
}

}  // namespace server
