#pragma once

#include "server/core/call.h"

namespace server {

struct Product;

/// Why the calling user cannot buy the product now; nothing if they can.
std::optional<ErrorCode> ObstacleToBuying(Call& call, int productId);

/// The product as the calling user may buy it: its price with the user's coupon for it, if any.
SKU OfferOf(Call& call, const Product& product);

/// An event: the shop lists its memberships. The campaigns add what they say of them: whether the members' lottery,
/// which buying one joins, runs.
struct MembershipsListed {
  RequestVipSKUList_S2C& reply;
};

/// An event: the shop weighs whether the calling user may buy the product now. The campaigns say whether the one that
/// the shop's table sells it in runs, and what of theirs stands in the way: the gift pack while the last one runs.
struct PurchaseWeighed {
  int productId;
  /// Empty for a product that no campaign sells.
  const std::string& campaign;
  bool& campaignRuns;
  std::optional<ErrorCode>& obstacle;
};

}  // namespace server
