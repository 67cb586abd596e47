#include "games/game21_word_ring/game21.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/text/format.h"
#include "tests/games/game_bot.h"

using Games::Game21;
using Games::Gamer21ItemModel;

namespace {

std::vector<Gamer21ItemModel> Ring(int count) {
  std::vector<std::string> words;
  for (int k = 0; k < count; ++k) words.push_back(Format("w{0}", k));
  return Games::LayOutRing(words, 1);
}

Json Row(int words, int hits) {
  return Json{{"RoundId", 1},    {"CorrectScore", 0}, {"IncorrectScore", 10}, {"BonusScore", 40},
              {"BonusTime", 20}, {"WordNum", words},  {"WordHP", hits},       {"MovingSpeedTime", 120}};
}

TEST(Game21, EveryGradeCanBeWonAndLost) { GameBot(21).PlayEveryGrade(); }

TEST(Game21, SegmentsAreWholeDegreesAndAStartBelongsToTheSegmentBefore) {
  std::vector<float> bounds;
  for (const Gamer21ItemModel& model : Ring(7)) bounds.push_back(model.start);
  bounds.push_back(Ring(7).back().end);
  EXPECT_EQ(bounds, (std::vector<float>{0, 51, 102, 154, 205, 257, 308, 360}));

  const std::vector<std::pair<float, std::optional<int>>> taps = {{51, 0},  {51.5f, 1},        {1, 0},
                                                                  {359, 6}, {0, std::nullopt}, {360, std::nullopt}};
  for (const auto& [angle, word] : taps) EXPECT_EQ(Games::SegmentAt(Ring(7), angle), word) << angle;
  EXPECT_FLOAT_EQ(Games::RingAngle(90), 270);
  EXPECT_FLOAT_EQ(Games::RingAngle(-90), 90);
}

/// The car's word is never the first target, on a boundary neither neighbour is, and with two words a boundary
/// still leaves a target: the word that the car has just left, a lap away.
TEST(Game21, TheFirstTargetIsNeverWhereTheCarStands) {
  const std::vector<std::tuple<int, float, std::vector<int>>> cases = {
      {4, 45, {1, 2, 3}}, {4, 90, {2, 3}}, {4, 270, {0, 1}}, {4, 360, {1, 2}}, {4, 0, {1, 2}},
      {2, 90, {1}},       {2, 180, {0}},   {2, 0, {1}},      {2, 360, {1}},
  };
  for (const auto& [count, angle, choices] : cases)
    EXPECT_EQ(Games::FirstTargetChoices(Ring(count), angle), choices) << count << " words, car at " << angle;
}

TEST(Game21, EveryWordIsATargetAsOftenAsItsHitsAndNeverTwiceInARow) {
  Random random(7);
  for (const auto& [words, hits] : std::vector<std::pair<int, int>>{{4, 3}, {2, 5}, {8, 2}, {5, 1}}) {
    for (int draw = 0; draw < 50; ++draw) {
      const std::vector<int> targets = Games::DrawTargets(words, hits, 1, random);
      ASSERT_EQ(std::ssize(targets), words * hits);
      EXPECT_EQ(targets.front(), 1);
      for (int word = 0; word < words; ++word) EXPECT_EQ(std::ranges::count(targets, word), hits);
      EXPECT_EQ(std::ranges::adjacent_find(targets), targets.end()) << words << " words, " << hits << " hits";
    }
  }
}

TEST(Game21, ARowThatNoRingCanBeMadeOfIsRefused) {
  EXPECT_NO_THROW(Games::GameTables::CheckRoundRow(21, Row(2, 1)));
  EXPECT_ANY_THROW(Games::GameTables::CheckRoundRow(21, Row(1, 1)));
  EXPECT_ANY_THROW(Games::GameTables::CheckRoundRow(21, Row(4, 0)));
}

/// However few frames a second, the car that is left to run is stopped by the first marker that it crosses, the far
/// end of its target, and not a lap later; after a second such miss the round ends. A later round, whose marker is on
/// while the ring comes in, costs nothing before its target has gone by either.
TEST(Game21, TheCarCannotSlipPastTheTargetsEndAtAnyFrameRate) {
  for (const int fps : {30, 60, 120}) {
    SCOPED_TRACE(Format("{0} frames a second", fps));
    DriverOptions options = GameBot::Quick();
    options.fps = fps;
    GameBot bot(21, options);
    bot.Start(7);
    const Game21& game = GameBot::Current<Game21>();
    const auto expectMissAtTheFarEnd = [&](int mistakes) {
      bot.driver.WaitFor("the car set off", [&] { return game.CanTap(); });
      ASSERT_EQ(game.Rounds().IncorrectTime(), mistakes - 1) << "a heart lost before the car set off";
      ASSERT_EQ(game.ArmedMarkers().size(), 1u);
      const float farEnd = game.Words().at(game.Target()).end;
      bot.driver.WaitFor("the miss", [&] { return game.Rounds().IncorrectTime() == mistakes; });
      const float drive = game.Round().MovingSpeedTime / fps;
      EXPECT_NEAR(std::remainder(game.CarRingAngle() - farEnd, 360.f), 0, drive + 3);
    };
    expectMissAtTheFarEnd(1);
    bot.driver.WaitFor("the second miss ends the round", [&] { return game.RoundIndex() == 1; }, 20);
    EXPECT_EQ(game.Rounds().IncorrectTime(), 2);
    expectMissAtTheFarEnd(3);
  }
}

}  // namespace
