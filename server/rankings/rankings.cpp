// The rankings of all users by reading ability, streak and reading time.
#include "server/rankings/rankings.h"

#include <algorithm>

#include "server/account/users.h"
#include "server/core/domain.h"
#include "server/core/paging.h"
#include "server/membership/membership.h"
#include "server/training/abilities.h"
#include "server/training/plan.h"

namespace server {
namespace {

constexpr int kUnranked = -1, kUsualRows = 20, kMostRows = 100;

/// A `user` and a `score` for everyone who has one, best first.
std::vector<Row> Standings(Call& call, RankingType type) {
  if (type == RANKING_CONTINUOUS_TRAIN) return Streaks(call);
  if (type == RANKING_READ_TIME)
    return call.db.Rows(
        "SELECT user, SUM(seconds) AS score FROM readings GROUP BY user HAVING score > 0 ORDER BY score DESC, user");
  // Beside MAX, SQLite takes the value from the row of the latest day.
  return call.db.Rows(
      "SELECT user, value AS score, MAX(day) FROM ability_days WHERE ability = ? GROUP BY user "
      "ORDER BY score DESC, user",
      READ_TOTAL);
}

std::string ScoreText(const Row& standing, RankingType type) {
  return type == RANKING_READ_ABILITY ? AbilityText(standing.Real("score")) : std::to_string(standing.Long("score"));
}

RankingList Describe(Call& call, const Row& standing, RankingType type) {
  const UserId user = standing.Long("user");
  const SimpleUserInfo profile = ProfileOf(call, user);
  RankingList entry;
  entry.set_userid(user);
  entry.set_nickname(profile.nickname());
  entry.set_headimg(profile.avatar());
  entry.set_sex(profile.sex());
  entry.set_num(ScoreText(standing, type));
  entry.set_isvip(MembershipOf(call, user).IsMember());
  return entry;
}

RequestRankingList_S2C FindPage(Call& call, const RequestRankingList_C2S& request) {
  const int page = request.has_page() ? request.page() : 1, rows = request.has_rows() ? request.rows() : kUsualRows;
  Require(request.rankingtype() != RANKING_NORMAL);
  const Page shown(page, rows, kMostRows);
  const RankingRecord ranking = RankingOf(call, request.rankingtype(), rows, shown.offset);
  RequestRankingList_S2C reply;
  *reply.mutable_rankinglist() = ranking.rankinglist();
  reply.set_yourselfnum(ranking.yourselfnum());
  reply.set_youselfrank(ranking.youselfrank());
  reply.set_page(page);
  reply.set_rankingtype(request.rankingtype());
  return reply;
}

const DomainEntry kRankings("rankings", [](Domain& domain) { domain.Handle(FindPage); });

}  // namespace

RankingRecord RankingOf(Call& call, RankingType type, int count, int64_t skipped) {
  const std::vector<Row> standings = Standings(call, type);
  RankingRecord ranking;
  for (int64_t i = skipped; i < std::min<int64_t>(skipped + count, std::ssize(standings)); ++i)
    *ranking.add_rankinglist() = Describe(call, standings[i], type);

  const auto own = std::ranges::find(standings, call.user, [](const Row& standing) { return standing.Long("user"); });
  const bool isRanked = own != standings.end();
  ranking.set_yourselfnum(isRanked ? ScoreText(*own, type) : "0");
  ranking.set_youselfrank(isRanked ? static_cast<int>(own - standings.begin()) + 1 : kUnranked);
  return ranking;
}

}  // namespace server
