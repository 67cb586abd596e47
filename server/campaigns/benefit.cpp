// The public-benefit programme's likes: one a person, counted over every account.

#include "server/core/domain.h"

namespace server {
namespace {

RequestDwnoLikeRecord_S2C LikeRecord(Call& call, const RequestDwnoLikeRecord_C2S&) {
  RequestDwnoLikeRecord_S2C reply;
  reply.set_likecount(static_cast<int32_t>(call.db.Number("SELECT COUNT(*) FROM benefitLikes")));
  reply.set_islike(call.db.Exists("SELECT 1 FROM benefitLikes WHERE user = ?", call.user));
  return reply;
}

void Like(Call& call, const RequestUserDwnoLikeRecord_C2S& request) {
  if (request.islike()) {
    call.db.Run("INSERT OR IGNORE INTO benefitLikes (user) VALUES (?)", call.user);
  } else {
    call.db.Run("DELETE FROM benefitLikes WHERE user = ?", call.user);
  }
}

const DomainEntry kBenefit("benefit", [](Domain& domain) {
  domain.Migrate(1, "CREATE TABLE benefit_likes (user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE)");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE benefit_likes RENAME TO benefitLikes)");
  domain.Handle(LikeRecord);
  domain.Handle(Like);
});

}  // namespace
}  // namespace server
