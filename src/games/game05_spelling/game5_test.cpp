/*
 * Plays the game through a bot to check that every grade can be won and lost and asks words of the
 * right grades, and tests the word deck by itself.
 */
#include "games/game05_spelling/game5.h"

#include <map>
#include <set>

#include "engine/base/random.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

TEST(Game5, EveryGradeCanBeWonAndLost) { GameBot(5).PlayEveryGrade(); }

TEST(Game5, EachGradeAsksTheWordsOfItsOwnStepOfTheCurve) {
  GameBot bot(5);
  std::map<std::string, int> grades;
  for (const Json& row : Games::Catalogue::GetTable(5, "DataConfig")) grades[row.at("Data1")] = row.at("Grade");
  EXPECT_EQ(grades.at("学校"), 1);
  EXPECT_GE(grades.at("病入膏肓"), 6);
  for (const int grade : {1, 4, 7}) {
    SCOPED_TRACE(grade);
    bot.Start(grade);
    const Game5& game = GameBot::Current<Game5>();
    // Only the first round is watched. Question() is null once its tiles are answered, and the
    // driver steps whenever no move is made.
    while (game.RoundIndex() == 0) {
      if (const SpeltWord* word = game.Question()) EXPECT_TRUE(IsAskedAtGrade(grades.at(word->rightWord), grade));
      if (!MakeMove(bot.driver, PlayerSkill::Good)) bot.driver.Step();
    }
  }
}

TEST(Game5, ADealRoundsItsShareUpAndRepeatsNoWordWhileOthersAreLeft) {
  std::vector<SpeltWord> misspelt;
  for (char letter = 'a'; letter < 'a' + 24; ++letter) misspelt.push_back({"?", {letter}});
  WordDeck deck(misspelt);
  Random random(1);
  std::set<std::string> seen;
  // The two deals take 9 + 15 = 24 words, the whole deck, so 24 different ones in `seen` prove
  // that none came twice.
  for (const auto [count, share, right] : {std::tuple{9, 0.5f, 5}, {15, 0.6f, 9}}) {
    const std::vector<SpeltWord> words = deck.Deal(count, share, random);
    EXPECT_EQ(std::ranges::count_if(words, &SpeltWord::IsRight), right);
    for (const SpeltWord& word : words) seen.insert(word.rightWord);
  }
  EXPECT_EQ(seen.size(), misspelt.size());
  // Nothing is left unused by now, so the used words have to come back.
  EXPECT_EQ(deck.Deal(20, 0, random).size(), 20u);
}

}  // namespace
