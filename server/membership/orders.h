#pragma once

#include "server/core/call.h"
#include "server/membership/payment_outcome.h"

namespace server {

/// An event: an order of something that is neither a membership nor coins has been paid. Its domain delivers it.
struct ProductBought {
  int productId;
  SkuType type;
  /// Goes to the app with the notice of the purchase: a gift card's id, say.
  std::string& param;
};

/// An event: an order of a membership has been paid, at this price in cents, and the membership granted.
struct MembershipBought {
  int productId;
  VipLevel level;
  int64_t price;
  /// What the shop's table says that it brings in the members' lottery.
  int lotteryDraws;
};

/// Ends an open order, and grants its product if paid. Returns whether the order now has that outcome.
bool EndOrder(Call& call, const std::string& orderId, PaymentOutcome outcome);

}  // namespace server
