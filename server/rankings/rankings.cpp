// The rankings of all users by reading ability, streak and reading time.
#include "server/rankings/rankings.h"

#include "server/account/users.h"
#include "server/core/domain.h"
#include "server/core/figures.h"
#include "server/core/paging.h"
#include "server/membership/membership.h"

namespace server {
namespace {

constexpr int kUnranked = -1, kUsualRows = 20, kMostRows = 100;

/// How a ranking reads its places from a table of a row for each user, which its domain keeps: a page of `user` and
/// `score`, best first; the calling user's `score`; and how many stand before a score and a user. Each takes first the
/// ranking's key, which picks the rows that count.
struct Standings {
  Sql page;
  Sql own;
  Sql ahead;
};

constexpr Standings kStreaks = {
    "SELECT user, score FROM recordedStreaks WHERE last >= ?1 ORDER BY score DESC, user LIMIT ?2 OFFSET ?3",
    "SELECT score FROM recordedStreaks WHERE last >= ?1 AND user = ?2",
    "SELECT (SELECT count(*) FROM recordedStreaks WHERE score > ?2 AND last >= ?1) + "
    "(SELECT count(*) FROM recordedStreaks WHERE score = ?2 AND user < ?3 AND last >= ?1)",
};
constexpr Standings kReadingTimes = {
    "SELECT user, seconds AS score FROM readingTotals WHERE seconds > ?1 ORDER BY seconds DESC, user LIMIT ?2 "
    "OFFSET ?3",
    "SELECT seconds AS score FROM readingTotals WHERE seconds > ?1 AND user = ?2",
    "SELECT (SELECT count(*) FROM readingTotals WHERE seconds > ?2 AND seconds > ?1) + "
    "(SELECT count(*) FROM readingTotals WHERE seconds = ?2 AND user < ?3)",
};
constexpr Standings kAbilities = {
    "SELECT user, value AS score FROM abilityLatest WHERE ability = ?1 ORDER BY value DESC, user LIMIT ?2 OFFSET ?3",
    "SELECT value AS score FROM abilityLatest WHERE ability = ?1 AND user = ?2",
    "SELECT (SELECT count(*) FROM abilityLatest WHERE ability = ?1 AND value > ?2) + "
    "(SELECT count(*) FROM abilityLatest WHERE ability = ?1 AND value = ?2 AND user < ?3)",
};

/// A run counts until the day after its last; a reading time once it is more than nothing; an ability, the total.
std::pair<const Standings&, int64_t> StandingsOf(Call& call, RankingType type) {
  if (type == RANKING_CONTINUOUS_TRAIN) return {kStreaks, call.today - 1};
  if (type == RANKING_READ_TIME) return {kReadingTimes, 0};
  return {kAbilities, READ_TOTAL};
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
  const auto [standings, key] = StandingsOf(call, type);
  RankingRecord ranking;
  for (const Row& standing : call.db.Rows(standings.page, key, count, skipped))
    *ranking.add_rankinglist() = Describe(call, standing, type);

  const auto own = call.db.First(standings.own, key, call.user);
  ranking.set_yourselfnum(own ? ScoreText(*own, type) : "0");
  ranking.set_youselfrank(
      own ? static_cast<int>(call.db.Number(standings.ahead, key, own->Real("score"), call.user)) + 1 : kUnranked);
  return ranking;
}

}  // namespace server
