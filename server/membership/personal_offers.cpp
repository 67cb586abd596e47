// Accounts that an operator marks as knowing the app already (a family moving to a new account, say): the home screen
// counts its guide steps as done for them, and a member's offer made for their child's age awaits them once.
#include "server/account/users.h"
#include "server/core/domain.h"

namespace server {
namespace {

std::string MarkByHand(Call& call, const std::vector<std::string>& arguments) {
  const bool isOff = arguments.size() == 2 && arguments[1] == "off";
  if (arguments.size() != 1 && !isOff) throw Refusal(ERROR_PROTO_PARAM_NOT_ENOUGH, "SERIAL-OR-PHONE [off]");
  const UserId user = UserNamed(call, arguments[0]);
  if (isOff) {
    call.db.Run("DELETE FROM personalOffers WHERE user = ?", user);
    return fmt::format("{} is no longer offered a membership of its own", arguments[0]);
  }
  call.db.Run("INSERT OR IGNORE INTO personalOffers (user, markedAt) VALUES (?, ?)", user, call.now);
  return fmt::format("{} is offered a membership of its own when it next opens the app", arguments[0]);
}

/// Whether the plan tab is to offer the account its membership.
void Describe(Call& call, const AccountDescribed& described) {
  described.account.set_issclock(call.db.Exists("SELECT 1 FROM personalOffers WHERE user = ?", call.user));
}

const DomainEntry kPersonalOffers("personal-offers", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE personal_offers (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      markedAt INTEGER NOT NULL))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE personal_offers RENAME TO personalOffers)");
  domain.Offer("personal-offer", "SERIAL-OR-PHONE [off]", MarkByHand);
  domain.On(Describe);
});

}  // namespace
}  // namespace server
