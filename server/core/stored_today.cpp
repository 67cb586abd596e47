#include "server/core/stored_today.h"

#include "server/core/domain.h"
#include "server/core/doors.h"

namespace server {
namespace {

const DomainEntry kStoredToday("stored today", [](Domain& domain) {
  // A row of each account and of each address that stored something on its day. Rows of a day gone are dropped.
  domain.Migrate(1, R"(
    CREATE TABLE accountsStoredToday (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      bytes INTEGER NOT NULL);
    CREATE TABLE addressesStoredToday (
      address TEXT PRIMARY KEY,
      day INTEGER NOT NULL,
      bytes INTEGER NOT NULL) WITHOUT ROWID)");
});

}  // namespace

void StoredToday::Charge(Database& db, UserId user, const std::string& address, int64_t bytes, Day today) {
  if (dropped != today) {
    db.Run("DELETE FROM accountsStoredToday WHERE day < ?", today);
    db.Run("DELETE FROM addressesStoredToday WHERE day < ?", today);
    dropped = today;
  }
  // Each count is one statement, as every write that grows the file runs them; a stranger counts in his address's.
  const bool isAddressFull =
      db.Number(
          "INSERT INTO addressesStoredToday VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE "
          "SET bytes = iif(day = excluded.day, bytes + excluded.bytes, excluded.bytes), day = excluded.day "
          "RETURNING bytes",
          address, today, bytes) > doors::kMostStoredBytesPerAddressDay;
  const bool isAccountFull =
      user != kNobody &&
      db.Number(
          "INSERT INTO accountsStoredToday VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE "
          "SET bytes = iif(day = excluded.day, bytes + excluded.bytes, excluded.bytes), day = excluded.day "
          "RETURNING bytes",
          user, today, bytes) > doors::kMostStoredBytesPerAccountDay;
  if (isAddressFull || isAccountFull) throw OverQuota();
}

}  // namespace server
