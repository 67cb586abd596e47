#pragma once

#include "server/core/call.h"

namespace server {

struct Product;

/// A user's membership now, with what the shop's table says of its level. One that has run out has no level, but keeps
/// its end.
struct Membership {
  VipLevel level = VIP_NULL;
  Time endsAt = 0;
  bool isLifelong = false;
  bool receivesGiftCard = true;

  bool IsMember() const { return level != VIP_NULL; }
  bool IsLifelong() const { return isLifelong; }
};

Membership MembershipOf(Call& call, UserId user);
int64_t MemberCount(Call& call);
/// Begins or extends the calling user's membership, and returns its new end.
Time GrantMembership(Call& call, const Product& product);

int64_t ReadingCoins(Call& call);
/// A negative amount spends them, and refuses the request if there are too few.
void AddReadingCoins(Call& call, int64_t amount);

}  // namespace server
