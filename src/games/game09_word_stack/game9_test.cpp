/*
 * Checks the game by playing it with a bot, and checks the drawing of options and of card borders
 * on their own, with fixed seeds that keep the draws the same from run to run.
 */
#include "games/game09_word_stack/game9.h"

#include <set>

#include "core/media/audio_manager.h"
#include "engine/base/random.h"
#include "games/game09_word_stack/word_stack.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

TEST(Game9, EveryGradeCanBeWonAndLost) { GameBot(9).PlayEveryGrade(); }

TEST(Game9, ARightAnswerSoundsNoMistake) {
  GameBot bot(9);
  bot.Start(1);
  bot.Finish(GameBot::Skill::Good);
  EXPECT_FALSE(AudioManager::Instance()->Host()->FindDescendant("Sound021"));
}

TEST(Game9, RightOptionsWereNotShownAndWrongOnesWere) {
  const std::vector<std::string> words = {"a", "b", "c", "d", "e", "f", "g", "h"};
  const std::vector<std::string> shown = {"b", "d", "f", "h"};
  Random random(3);
  for (int trial = 0; trial < 20; ++trial) {
    const std::vector<Game9OptionModel> options = DrawOptions(words, shown, 2, 3, random);
    // Two unseen and three shown words make five, and each group's pool holds four, so both draws
    // have to choose.
    ASSERT_EQ(options.size(), 5u);
    std::set<std::string> distinct;
    for (const Game9OptionModel& option : options) {
      distinct.insert(option.word);
      EXPECT_EQ(option.isAnswer, std::ranges::find(shown, option.word) == shown.end()) << option.word;
    }
    EXPECT_EQ(distinct.size(), options.size());
    EXPECT_EQ(std::ranges::count_if(options, &Game9OptionModel::isAnswer), 2);
  }
  // Both pools hold four words: asking either for five must throw, not come back short.
  EXPECT_THROW(DrawOptions(words, shown, 5, 1, random), std::out_of_range);
  EXPECT_THROW(DrawOptions(words, shown, 1, 5, random), std::out_of_range);
}

TEST(Game9, SecondaryBordersComeEveryThirdOrFourthCardAndNeverRepeat) {
  for (const int secondaryCount : {1, 3}) {
    Game9BorderCycle cycle;
    Random random(7);
    int sinceSecondary = 0, previous = -1;
    for (int card = 0; card < 200; ++card) {
      const Game9BorderCycle::Pick pick = cycle.Next(3, secondaryCount, 0.2f, random);
      ++sinceSecondary;
      if (!pick.isSecondary) continue;
      // Two or three primary cards come between secondary ones, so the count is 3 or 4; 200 cards
      // hold at least 50 secondary ones.
      EXPECT_TRUE(sinceSecondary == 3 || sinceSecondary == 4) << sinceSecondary;
      // A single colour has to repeat, so only a larger set is compared.
      if (secondaryCount > 1) EXPECT_NE(pick.index, previous);
      EXPECT_LT(pick.index, secondaryCount);
      previous = pick.index;
      sinceSecondary = 0;
    }
  }
}

}  // namespace
