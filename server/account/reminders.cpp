// When a user wants to be reminded to train. The phone does the reminding.

#include "server/core/domain.h"

namespace server {
namespace {

constexpr int kStores = 2;
constexpr int kDaysInWeek = 7;
// Five characters, which bounds what a user can have stored as a time.
constexpr size_t kMaxTimeLength = std::string_view("24:00").size();

// Storing and asking share one request: type 2 writes first, then every type reads the row back,
// so the answer to a store is what was kept.
RequestTrainRemind_S2C Reminder(Call& call, const RequestTrainRemind_C2S& request) {
  if (request.opentype() == kStores) {
    Require(request.days_size() <= kDaysInWeek && request.time().size() <= kMaxTimeLength);
    // Copied field by field into a fresh message, so that nothing else in the request reaches the
    // table.
    RequestTrainRemind_S2C reminder;
    *reminder.mutable_days() = request.days();
    reminder.set_time(request.time());
    reminder.set_isreminder(request.isreminder());
    call.db.Run("REPLACE INTO reminders VALUES (?, ?)", call.user, reminder);
  }
  const auto row = call.db.First("SELECT reminder FROM reminders WHERE user = ?", call.user);
  // A user who never stored a reminder gets an empty message, not a refusal.
  return row ? row->Message<RequestTrainRemind_S2C>("reminder") : RequestTrainRemind_S2C();
}

const DomainEntry kReminders("reminders", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE reminders (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      reminder BLOB NOT NULL))");
  domain.Handle(Reminder);
});

}  // namespace
}  // namespace server
