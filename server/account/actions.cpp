#include "server/core/domain.h"

namespace server {
namespace {

std::optional<Time> FinishTime(Call& call, ActionType action) {
  const auto row = call.db.First("SELECT at FROM finishedActions WHERE user = ? AND action = ?", call.user, action);
  return row ? std::optional(row->Long("at")) : std::nullopt;
}

void ReportActions(Call& call, const ReportUserAction_C2S& report) {
  for (const ActionStatus& status : report.actions()) {
    if (!status.finish()) continue;
    call.db.Run("INSERT OR IGNORE INTO finishedActions VALUES (?, ?, ?)", call.user, status.action().type(), call.now);
  }
}

RequestUserAction_S2C AskActions(Call& call, const RequestUserAction_C2S& request) {
  RequestUserAction_S2C reply;
  for (const auto& action : request.actions()) {
    const auto time = FinishTime(call, action.type());
    ActionStatus& status = *reply.add_actions();
    *status.mutable_action() = action;
    status.set_finish(time.has_value());
    status.set_actionfinishtime(time.value_or(0));
  }
  return reply;
}

const DomainEntry kActions("actions", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE finishedActions (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      action INTEGER NOT NULL,
      at INTEGER NOT NULL,
      PRIMARY KEY (user, action)))");
  domain.Handle(ReportActions);
  domain.Handle(AskActions);
});

}  // namespace

}  // namespace server
