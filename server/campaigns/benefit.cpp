// The public-benefit programme's likes: one a person, counted over every account.

#include "server/core/domain.h"

namespace server {
namespace {

RequestDwnoLikeRecord_S2C LikeRecord(Call& call, const RequestDwnoLikeRecord_C2S&) {
  RequestDwnoLikeRecord_S2C reply;
  reply.set_likecount(static_cast<int32_t>(call.db.Number("SELECT COUNT(*) FROM benefit_likes")));
  reply.set_islike(call.db.Exists("SELECT 1 FROM benefit_likes WHERE user = ?", call.user));
  return reply;
}

void Like(Call& call, const RequestUserDwnoLikeRecord_C2S& request) {
  if (request.islike()) {
    call.db.Run("INSERT OR IGNORE INTO benefit_likes (user) VALUES (?)", call.user);
  } else {
    call.db.Run("DELETE FROM benefit_likes WHERE user = ?", call.user);
  }
}

const DomainEntry kBenefit("benefit", [](Domain& domain) {
  domain.Migrate(1, "CREATE TABLE benefit_likes (user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE)");
  domain.Handle(LikeRecord);
  domain.Handle(Like);
});

}  // namespace
}  // namespace server
