#pragma once

#include <cstdint>
#include <string>

#include "server/core/call.h"

namespace server {

/// What the requests of each account and of each address have stored today, in rows of any table, so that neither
/// fills the disk. Kept in the database and counted in the transaction of the write that it charges, so that a
/// restart forgets none of it and a write that is undone leaves no count.
class StoredToday {
 public:
  /// Counts the bytes stored by a request of the user, if any, from the address, if both stay within their day's
  /// quota; else throws `OverQuota`, which undoes the write with its count.
  void Charge(Database& db, UserId user, const std::string& address, int64_t bytes, Day today);

 private:
  /// The day whose earlier counts were last dropped.
  Day dropped = 0;
};

/// Refused: the request would store more than its account's or its address's quota of the day.
struct OverQuota : Refusal {
  OverQuota() : Refusal(ERROR_NORMAL, "over the day's quota of stored bytes") {}
};

}  // namespace server
