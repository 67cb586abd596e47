#pragma once

#include "server/core/call.h"

namespace server {

struct Product;

/// Why the calling user cannot buy the product now; nothing if they can.
std::optional<ErrorCode> ObstacleToBuying(Call& call, int productId);

/// The product as the calling user may buy it: its price with the user's coupon for it, if any.
SKU OfferOf(Call& call, const Product& product);

}  // namespace server
