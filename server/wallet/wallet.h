#pragma once

#include "server/core/call.h"

namespace server {

/// Money in whole cents, as the wallet's texts in yuan spell it: "12.30".
std::string YuanText(int64_t cents);
/// Reads "12", "12.3" or "12.30" as cents; anything else, a sign or a third decimal included, is no amount.
std::optional<int64_t> CentsOf(const std::string& yuan);

/// Puts money into the user's wallet, as a row of its ledger that says where it came from.
void Credit(Call& call, UserId user, int64_t cents, const std::string& source);
int64_t BalanceOf(Call& call, UserId user);

}  // namespace server
