/*
 * Grants discount coupons by membership level and takes them off product prices. Asking for a
 * price first inserts the coupons that the rules allow this user for the product, then picks the
 * largest one that is neither spent nor expired. Spent and expired rows stay in the table, since
 * their key of user and coupon is what stops the same coupon from being granted again.
 */
#include "server/membership/coupons.h"

#include "server/core/domain.h"
#include "server/membership/membership.h"
#include "server/membership/products.h"

namespace server {
namespace {

/// The least that a coupon leaves to pay.
constexpr int64_t kLeastPrice = 1;

struct CouponRule {
  int id;
  int productId;
  int64_t amount;
  int validDays;
  std::vector<std::string> forLevels;
};

struct CouponRules {
  explicit CouponRules(Tables& tables) {
    for (const Json& row : tables.Rows("CouponConfig")) {
      // Rounded, not cut: 0.29 * 100 is slightly below 29 as a double, and truncation would store
      // 28.
      rules.push_back({row.at("Id"), row.at("SkuId"), std::llround(row.at("Amount").get<double>() * 100),
                       row.at("ValidDays"), Split(row.at("ForLevels").get<std::string>())});
    }
  }
  std::vector<CouponRule> rules;
};

void HandOut(Call& call, const CouponRule& rule) {
  const std::string level = std::to_string(MembershipOf(call, call.user).level);
  if (std::ranges::find(rule.forLevels, level) == rule.forLevels.end()) return;
  // The period runs from the first time of asking; later calls hit the primary key and leave
  // endsAt as it was.
  call.db.Run("INSERT OR IGNORE INTO coupons (user, coupon, product, amount, endsAt) VALUES (?, ?, ?, ?, ?)", call.user,
              rule.id, rule.productId, rule.amount, call.now + rule.validDays * kDay);
}

const DomainEntry kCoupons("coupons", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE coupons (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      coupon INTEGER NOT NULL,
      product INTEGER NOT NULL,
      amount INTEGER NOT NULL,
      endsAt INTEGER NOT NULL,
      spentBy TEXT,
      PRIMARY KEY (user, coupon)))");
});

}  // namespace

std::optional<Coupon> CouponFor(Call& call, const Product& product) {
  for (const CouponRule& rule : call.Memory<CouponRules>().rules) {
    if (rule.productId == product.id) HandOut(call, rule);
  }
  const auto row = call.db.First(
      "SELECT * FROM coupons WHERE user = ? AND product = ? AND spentBy IS NULL AND endsAt > ? ORDER BY amount DESC",
      call.user, product.id, call.now);
  if (!row) return std::nullopt;
  return Coupon{row->Int("coupon"), product.id, row->Long("amount"), row->Long("endsAt")};
}

std::pair<int64_t, std::optional<Coupon>> PriceFor(Call& call, const Product& product) {
  const std::optional<Coupon> coupon = CouponFor(call, product);
  // A coupon of 500 on a price of 300 gives max(1, -200), so 1 is still charged.
  return {coupon ? std::max(kLeastPrice, product.price - coupon->amount) : product.price, coupon};
}

void SpendCoupon(Call& call, int couponId, const std::string& orderId) {
  // An order's mark is not overwritten: once spentBy is set, the update matches no row.
  call.db.Run("UPDATE coupons SET spentBy = ? WHERE user = ? AND coupon = ? AND spentBy IS NULL", orderId, call.user,
              couponId);
}

}  // namespace server
