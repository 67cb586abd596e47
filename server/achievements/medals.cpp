/*
 * Keeps the medals that users have won in one table, and answers from it for the medal list, a
 * medal's detail and the cards. Wins enter through `AwardMedals`, which inserts those still
 * lacking and pushes them to the user in one message. What a medal is comes from the catalogue in
 * memory; the two are joined by family and id when a reply is built. Titles are not stored but
 * worked out from the growth medals won.
 */
#include "server/achievements/medals.h"

#include "server/achievements/medal_catalogue.h"
#include "server/core/domain.h"

namespace server {
namespace {

constexpr int kLatestShown = 4;

/// When each of the calling user's medals of the family was won, by id.
std::map<int64_t, Time> WonMedals(Call& call, MedalType family) {
  std::map<int64_t, Time> won;
  for (const Row& row :
       call.db.Rows("SELECT medal, at FROM wonMedals WHERE user = ? AND family = ?", call.user, family)) {
    won[row.Long("medal")] = row.Long("at");
  }
  return won;
}

// Goes through the catalogue and not the wins, so that medals still lacking are listed too.
// `isWanted` is asked only about medals of the family; `ability` labels the reply and filters
// nothing.
MedalData Describe(Call& call, MedalType family, GameTypeAbility ability,
                   const std::function<bool(const Medal&)>& isWanted) {
  const auto won = WonMedals(call, family);
  MedalData data;
  data.set_medaltype(family);
  data.set_gametypeability(ability);
  for (const Medal& medal : call.Memory<MedalCatalogue>().All()) {
    if (medal.family != family || !isWanted(medal)) continue;
    MedalList& entry = *data.add_medallist();
    entry.set_medalid(medal.id);
    entry.set_isfinish(won.contains(medal.id));
    // The time stays unset for a medal not yet won, for which `won.at` would throw.
    if (entry.isfinish()) entry.set_time(won.at(medal.id));
  }
  return data;
}

const Medal& KnownMedal(Call& call, MedalType family, int64_t id) {
  const Medal* medal = call.Memory<MedalCatalogue>().Find(family, id);
  Require(medal != nullptr);
  return *medal;
}

RequestMedalList_S2C List(Call& call, const RequestMedalList_C2S& request) {
  // Outside training the catalogue gives every medal READ_NORMAL, so any other requested ability
  // would match nothing.
  const GameTypeAbility ability = request.medaltype() == MEDAL_TRAIN ? request.gametypeability() : READ_NORMAL;
  RequestMedalList_S2C reply;
  *reply.mutable_medallist() =
      Describe(call, request.medaltype(), ability, [&](const Medal& medal) { return medal.ability == ability; });
  const auto& medals = reply.medallist().medallist();
  reply.set_medaltotal(medals.size());
  reply.set_medalcount(static_cast<int>(std::ranges::count_if(medals, &MedalList::isfinish)));
  return reply;
}

RequestMedalDetail_S2C Detail(Call& call, const RequestMedalDetail_C2S& request) {
  const Medal& tapped = KnownMedal(call, request.medaltype(), request.medalid());
  RequestMedalDetail_S2C reply;
  *reply.mutable_medallist() =
      Describe(call, tapped.family, tapped.ability, [&](const Medal& medal) { return medal.series == tapped.series; });
  return reply;
}

/// Titles come in the order of their table, each with a growth medal.
void FindTitles(Call& call, MedalSummary& summary) {
  const auto won = WonMedals(call, MEDAL_GROW_UP);
  for (const Json& title : call.tables.Rows("TitleConfig")) {
    summary.nextTitleId = title.at("Titleid");
    // Stops at the first title whose medal is lacking, even if a later one is won. With titles 1,
    // 2 and 3 and the medals of 1 and 2 won, `titleId` is 2 and `nextTitleId` is 3.
    if (!won.contains(title.at("MedalId").get<int64_t>())) return;
    summary.titleId = summary.nextTitleId;
  }
}

const DomainEntry kMedals("medals", [](Domain& domain) {
  domain.Ready([](Call& call) { call.Memory<MedalCatalogue>(); });
  // The key keeps a medal from being won twice. The table must also keep its rowid, by which the
  // newest wins are found: medals of one award share their time.
  domain.Migrate(1, R"(
    CREATE TABLE wonMedals (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      family INTEGER NOT NULL,
      medal INTEGER NOT NULL,
      at INTEGER NOT NULL,
      PRIMARY KEY (user, family, medal)))");
  domain.Handle(List);
  domain.Handle(Detail);
});

}  // namespace

void AwardMedals(Call& call, MedalType family, const std::vector<int64_t>& ids) {
  // Most of what a settle reaches was won long ago; the ids alone are read from the key, without the rows.
  std::set<int64_t> won;
  for (const Row& row : call.db.Rows("SELECT medal FROM wonMedals WHERE user = ? AND family = ?", call.user, family))
    won.insert(row.Long("medal"));
  std::set<int64_t> fresh;
  // Given 5, 5 and 7 with 7 already won, 7 is skipped, the first 5 is inserted and the second is
  // ignored by the key, so only 5 is pushed.
  for (const int64_t id : ids) {
    if (!won.contains(id) &&
        call.db.Run("INSERT OR IGNORE INTO wonMedals VALUES (?, ?, ?, ?)", call.user, family, id, call.now))
      fresh.insert(id);
  }
  if (fresh.empty()) return;
  // The push has room for one ability, taken from the lowest new id, which must be in the
  // catalogue.
  ObtainNewMedal_S2C push;
  *push.mutable_medallist() = Describe(call, family, KnownMedal(call, family, *fresh.begin()).ability,
                                       [&](const Medal& medal) { return fresh.contains(medal.id); });
  call.Push(call.user, push);
}

std::set<std::pair<MedalType, int64_t>> WonMedalIds(Call& call) {
  std::set<std::pair<MedalType, int64_t>> won;
  for (const Row& row : call.db.Rows("SELECT family, medal FROM wonMedals WHERE user = ?", call.user))
    won.emplace(static_cast<MedalType>(row.Int("family")), row.Long("medal"));
  return won;
}

MedalSummary SummarizeMedals(Call& call) {
  MedalSummary summary{
      .wonCount = static_cast<int>(call.db.Number("SELECT count(*) FROM wonMedals WHERE user = ?", call.user)),
      .totalCount = static_cast<int>(call.Memory<MedalCatalogue>().All().size()),
  };
  for (const Row& row : call.db.Rows("SELECT family, medal FROM wonMedals WHERE user = ? ORDER BY rowid DESC LIMIT ?",
                                     call.user, kLatestShown)) {
    HistoryMedal& medal = summary.latest.emplace_back();
    medal.set_medalid(row.Int("medal"));
    medal.set_medaltype(static_cast<MedalType>(row.Int("family")));
  }
  FindTitles(call, summary);
  return summary;
}

}  // namespace server
