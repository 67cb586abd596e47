#pragma once

#include "server/core/call.h"

namespace server {

struct Product;

/// A coupon of "CouponConfig" that a user holds for one product, not yet used and not expired.
struct Coupon {
  int id = 0;
  int productId = 0;
  /// In fen.
  int64_t amount = 0;
  Time endsAt = 0;
};

/// The calling user's coupon for the product. Coupons are handed out when first asked about, to users of the
/// levels that each is for, and only once.
std::optional<Coupon> CouponFor(Call& call, const Product& product);
/// What the product costs the calling user, in fen, and the coupon that makes it so.
std::pair<int64_t, std::optional<Coupon>> PriceFor(Call& call, const Product& product);
/// Marks the coupon as spent by the order.
void SpendCoupon(Call& call, int couponId, const std::string& orderId);

}  // namespace server
