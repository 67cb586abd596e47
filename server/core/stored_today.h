#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "server/core/call.h"
#include "server/core/doors.h"

namespace server {

/// What the requests of each account and of each address have stored today, in rows of any table, so that neither
/// fills the disk. Kept in memory: a restart forgets it, as it does the tries.
class StoredToday {
 public:
  /// Counts the bytes stored by a request of the user, if any, from the address, if both stay within their day's
  /// quota. Returns whether they did.
  bool Take(UserId user, const std::string& address, int64_t bytes, Day today) {
    if (today != day) {
      day = today;
      accounts.clear();
      addresses.clear();
    }
    int64_t& account = user == kNobody ? nobody : accounts[user];
    int64_t& fromAddress = addresses[address];
    if ((user != kNobody && account + bytes > doors::kMostStoredBytesPerAccountDay) ||
        fromAddress + bytes > doors::kMostStoredBytesPerAddressDay) {
      return false;
    }
    account += bytes;
    fromAddress += bytes;
    return true;
  }

 private:
  Day day = 0;
  int64_t nobody = 0;
  std::unordered_map<UserId, int64_t> accounts;
  std::unordered_map<std::string, int64_t> addresses;
};

/// Refused: the request would store more than its account's or its address's quota of the day.
struct OverQuota : Refusal {
  OverQuota() : Refusal(ERROR_NORMAL, "over the day's quota of stored bytes") {}
};

}  // namespace server
