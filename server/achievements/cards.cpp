// The figures of the personal tab, the user card and the name card.

#include "net/protocol/durations.h"
#include "server/achievements/medals.h"
#include "server/achievements/record.h"
#include "server/assessment/exam.h"
#include "server/core/domain.h"
#include "server/core/figures.h"

namespace server {
namespace {

constexpr int kRecentGamesShown = 4;

// A template because the three replies are separate message types that share these setter names.
// The level and the exam language stay unset together when the user has no certified level.
template <class Card>
void SetStanding(Call& call, Card& card, const MedalSummary& medals) {
  card.set_titleid(medals.titleId);
  card.set_nextleveltitleid(medals.nextTitleId);
  // Every paper is set in Chinese.
  if (const auto level = CertifiedLevel(call)) {
    card.set_level(*level);
    card.set_vsrtexamlanguage(CHINESE);
  }
}

// The `server::` is needed: an unqualified name would find this function and hide the one that
// takes the ability's value.
std::string AbilityText(Call& call) { return server::AbilityText(LatestReadingAbility(call)); }

RequestMyPage_S2C PersonalTab(Call& call, const RequestMyPage_C2S&) {
  const MedalSummary medals = SummarizeMedals(call);
  RequestMyPage_S2C card;
  SetStanding(call, card, medals);
  card.set_totalbadge(medals.totalCount);
  card.set_badgecount(medals.wonCount);
  card.mutable_historymedal()->Assign(medals.latest.begin(), medals.latest.end());
  return card;
}

RequestUserMessage_S2C UserCard(Call& call, const RequestUserMessage_C2S&) {
  const MedalSummary medals = SummarizeMedals(call);
  RequestUserMessage_S2C card;
  SetStanding(call, card, medals);
  card.mutable_badge()->Assign(medals.latest.begin(), medals.latest.end());
  // This card carries the reading time as text, whereas the name card sends the same figure in
  // seconds. `Measure` throws for a name that it does not know.
  card.set_readtime(protocol::DurationText(Measure(call, "readingSeconds")));
  card.set_readabilityvalue(AbilityText(call));
  // The speed of the latest reading self-test, as the test reported it; "--" before the first.
  const auto test = call.db.First(
      "SELECT speed FROM selfTests WHERE user = ? AND reportedAt IS NOT NULL ORDER BY reportedAt DESC LIMIT 1",
      call.user);
  // The latest reported test alone decides: if its speed is empty, "--" is shown even when an
  // older test has one.
  card.set_readtest(test && !test->Text("speed").empty() ? test->Text("speed") : "--");
  // Each game appears once, the last played first; a user who has played two games gets two
  // entries.
  for (const int game : RecentGames(call, kRecentGamesShown)) card.add_latelytrain(game);
  return card;
}

RequestUserTrainInfo_S2C NameCard(Call& call, const RequestUserTrainInfo_C2S&) {
  const MedalSummary medals = SummarizeMedals(call);
  RequestUserTrainInfo_S2C card;
  SetStanding(call, card, medals);
  card.set_totalcount(medals.totalCount);
  card.set_finishcount(medals.wonCount);
  card.set_totalabilityscore(AbilityText(call));
  card.set_totaltraintime(Measure(call, "gameSeconds"));
  card.set_totalreadtime(Measure(call, "readingSeconds"));
  card.set_totaltraindays(static_cast<int>(Measure(call, "activeDays")));
  // Unlike the figures above, this one is no stored column: `Measure` has the library count the
  // finished books.
  card.set_finishreadcount(Measure(call, "books"));
  card.set_favouritegameid(FavouriteGame(call));
  // Without any reading the book stays absent from the reply instead of being sent empty.
  if (const auto book = FavouriteBook(call)) *card.mutable_favouritebook() = *book;
  return card;
}

const DomainEntry kCards("cards", [](Domain& domain) {
  domain.Handle(PersonalTab);
  domain.Handle(UserCard);
  domain.Handle(NameCard);
});

}  // namespace
}  // namespace server
