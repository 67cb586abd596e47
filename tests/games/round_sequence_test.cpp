/*
 * Checks the rules that decide how a round ends, which row comes next and what a play records,
 * without running a game. A round goes through `Start`, its answers, `FindEnd` and `Finish`;
 * counts of mistakes and the streak carry over from one round to the next within a sequence.
 */
#include "games/framework/round_sequence.h"

#include <gtest/gtest.h>

using namespace Games;

namespace {

/// Plays the running round with these answers, 'r' right and 'w' wrong, and ends it as `FindEnd` says.
std::optional<RoundEnd> Play(RoundSequence& rounds, std::string_view answers, bool isRoundOver, float seconds = 1) {
  // Each call is one complete round, unless `FindEnd` gives nothing: then the round is left
  // unfinished and the empty result is returned.
  rounds.Start();
  for (const char answer : answers) answer == 'r' ? rounds.Right() : rounds.Wrong();
  const std::optional<RoundEnd> end = rounds.FindEnd(isRoundOver);
  if (end) rounds.Finish(*end, seconds);
  return end;
}

TEST(RoundSequence, TheHeartsComeBeforeASkipTheClockAndTheGamesOwnEnd) {
  RoundSequence rounds(3, 2, false);
  EXPECT_EQ(Play(rounds, "", false), std::nullopt) << "a round runs until something ends it";
  EXPECT_EQ(Play(rounds, "rr", true), RoundEnd::Answered);
  // Two mistakes are allowed in the level, yet a single one already decides how this round ends.
  EXPECT_EQ(Play(rounds, "rw", true), RoundEnd::Mistakes) << "one wrong answer spoils the round";

  rounds.Start();
  rounds.Skip();
  rounds.TimeOut();
  // Skip, clock and the game's own end all hold at once here, and the skip wins.
  EXPECT_EQ(rounds.FindEnd(true), RoundEnd::Skipped);
  // Adds to the one wrong answer of the "rw" round: 1 + 2 = 3, over the limit of 2. The same round
  // now ends by mistakes although it was skipped.
  rounds.Wrong(2);
  EXPECT_TRUE(rounds.IsIncorrectTimeUp()) << "three wrong answers, with two allowed";
  EXPECT_EQ(rounds.FindEnd(false), RoundEnd::Mistakes);
  rounds.Finish(RoundEnd::Mistakes, 1);
  EXPECT_TRUE(rounds.WasSkipped()) << "the play remembers the skip";
  EXPECT_FALSE(rounds.IsRunning());

  RoundSequence clocked(1);
  clocked.Start();
  clocked.TimeOut();
  EXPECT_EQ(clocked.FindEnd(true), RoundEnd::Clock);
  clocked.Wrong(99);
  EXPECT_FALSE(clocked.IsIncorrectTimeUp()) << "a level that allows no mistakes counts none against hearts";
}

TEST(RoundSequence, TheLastRowRepeatsOnlyIfTheLevelSaysSoAndUntilTheLevelEnds) {
  RoundSequence once(2, 0, false);
  EXPECT_TRUE(once.HasNext());
  once.Advance();
  // Row and index count from zero, so after one advance in two rows both are 1, the last.
  EXPECT_EQ(std::tuple(once.Row(), once.Index(), once.Count()), std::tuple(1u, 1, 2));
  EXPECT_FALSE(once.HasNext());

  RoundSequence repeating(2, 0, true);
  // The first advance reaches row 1, the last. The other two stay on it while the index goes on to
  // 3 and the count to 4.
  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(repeating.HasNext());
    repeating.Advance();
  }
  EXPECT_EQ(std::tuple(repeating.Row(), repeating.Index(), repeating.Count()), std::tuple(1u, 3, 4))
      << "the last row again, and the count grows";
  repeating.EndLevel();
  EXPECT_FALSE(repeating.HasNext());
  EXPECT_FALSE(RoundSequence(0, 0, true).HasNext()) << "a level of no rows has no round to repeat";
}

// The pace is the mean over every round, answered or not; the record tells the medals' rules which were answered.
TEST(RoundSequence, ThePaceIsOfEveryRoundAndTheStreakOfRightAnswers) {
  RoundSequence rounds(5, 0, false);
  Play(rounds, "rrr", true, 2);
  Play(rounds, "rw", true, 30);
  Play(rounds, "", true, 40);
  rounds.Start();
  rounds.Right();
  rounds.Skip();
  rounds.Finish(*rounds.FindEnd(false), 50);
  Play(rounds, "rr", true, 4);
  EXPECT_EQ(rounds.RoundPace().Count(), 5) << "the wrong, the empty and the skipped round too";
  // (2 + 30 + 40 + 50 + 4) / 5 = 126 / 5 = 25.2 seconds.
  EXPECT_EQ(rounds.RoundPace().Mean(), 25.2f);
  std::vector<std::pair<int, protocol::PlayedRoundEnd>> played;
  for (const protocol::PlayedRound& round : rounds.Played()) played.emplace_back(round.rightanswers(), round.end());
  // The second round keeps its one right answer though a mistake ended it, and the empty round
  // counts as answered with zero.
  EXPECT_EQ(played, (std::vector<std::pair<int, protocol::PlayedRoundEnd>>{{3, protocol::ROUND_ANSWERED},
                                                                           {1, protocol::ROUND_MISTAKES},
                                                                           {0, protocol::ROUND_ANSWERED},
                                                                           {1, protocol::ROUND_SKIPPED},
                                                                           {2, protocol::ROUND_ANSWERED}}));
  // The streak runs 3, then 4 with the next right answer, and the wrong one resets it. The empty
  // and the skipped round don't break it, so 1 + 2 gives 3 at the end.
  EXPECT_EQ(std::pair(rounds.Streak().Current(), rounds.Streak().Best()), std::pair(3, 4));
  EXPECT_EQ(rounds.IncorrectTime(), 1);
}

}  // namespace
