/*
 * Keeps one choice per user in a table of its own: a row is written when the account is created,
 * replaced by each report and read back on request.
 */
#include "server/core/domain.h"
#include "server/core/events.h"

namespace server {
namespace {

void SaveChoice(Call& call, const ReportTrainRecommendStatus_C2S& request) {
  Require(request.isopentrain() != NO_MEAN);
  // The user is the primary key, so a later choice overwrites the row instead of adding a second.
  call.db.Run("REPLACE INTO choices VALUES (?, ?)", call.user, request.isopentrain());
}

RequestTrainRecommendStatus_S2C FindChoice(Call& call, const RequestTrainRecommendStatus_C2S&) {
  RequestTrainRecommendStatus_S2C reply;
  reply.set_isopentrain(IsOpenTrain(call.db.Number("SELECT choice FROM choices WHERE user = ?", call.user)));
  return reply;
}

void SetDefault(Call& call, const AccountCreated&) {
  call.db.Run("INSERT INTO choices VALUES (?, ?)", call.user, TRAIN_OPEN);
}

const DomainEntry kChoices("choices", [](Domain& domain) {
  domain.Migrate(1,
                 "CREATE TABLE choices (user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE, choice INTEGER)");
  domain.Handle(SaveChoice);
  domain.Handle(FindChoice);
  domain.On(SetDefault);
});

}  // namespace
}  // namespace server
