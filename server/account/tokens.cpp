#include "server/account/tokens.h"

#include "server/account/credentials.h"
#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/core/events.h"

namespace server {
namespace {

/// As long as the app keeps one.
constexpr Time kTokenLifetime = 60 * kDay;

/// The token ends here, so that a copy of it, as in an address that was shown, signs nobody in any more.
void Logout(Call& call, const RequestLogout_C2S&) {
  call.db.Run("DELETE FROM tokens WHERE fingerprint = ?", Fingerprint(call.token));
  call.Notify(SignedOut{});
}

const DomainEntry kTokens("tokens", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE tokens (
      fingerprint TEXT PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      expiresAt INTEGER NOT NULL);
    CREATE INDEX tokensByUser ON tokens (user))");
  // Nearly every call opens with the lookup of its token: kept in the order of their fingerprints, the user is found
  // in one search of one tree, where the key's index led to the row in another.
  domain.Migrate(2, R"(
    CREATE TABLE tokensByFingerprint (
      fingerprint TEXT PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      expiresAt INTEGER NOT NULL) WITHOUT ROWID;
    INSERT INTO tokensByFingerprint SELECT fingerprint, user, expiresAt FROM tokens;
    DROP TABLE tokens;
    ALTER TABLE tokensByFingerprint RENAME TO tokens;
    CREATE INDEX tokensByUser ON tokens (user))");
  domain.Identify(UserOfToken, IsGuest);
  domain.Handle(Logout);
});

}  // namespace

std::string IssueToken(Call& call) {
  const std::string token = RandomSecret();
  call.db.Run("DELETE FROM tokens WHERE user = ? AND expiresAt <= ?", call.user, call.now);
  call.db.Run("INSERT INTO tokens VALUES (?, ?, ?)", Fingerprint(token), call.user, call.now + kTokenLifetime);
  return token;
}

void RenewToken(Call& call, const std::string& token) {
  call.db.Run("UPDATE tokens SET expiresAt = ? WHERE fingerprint = ?", call.now + kTokenLifetime, Fingerprint(token));
}

UserId UserOfToken(Call& call, const std::string& token) {
  return call.db.Number("SELECT user FROM tokens WHERE fingerprint = ? AND expiresAt > ?", Fingerprint(token),
                        call.now);
}

std::vector<UserId> SignedInUsers(Call& call) {
  std::vector<UserId> users;
  for (const Row& row : call.db.Rows("SELECT DISTINCT user FROM tokens WHERE expiresAt > ?", call.now)) {
    users.push_back(row.Long("user"));
  }
  return users;
}

void RevokeOtherTokens(Call& call, UserId user) {
  call.db.Run("DELETE FROM tokens WHERE user = ? AND fingerprint != ?", user, Fingerprint(call.token));
}

void RevokeAllTokens(Call& call) { call.db.Run("DELETE FROM tokens"); }

}  // namespace server
