/*
 * Plays the span recall through its real keys with the test bot, to check winning, losing and
 * erasing.
 */
#include "games/game01_span_recall/game1.h"

#include "tests/games/game_bot.h"

using Games::Game1;

namespace {

TEST(Game1, EveryGradeCanBeWonAndLost) { GameBot(1).PlayEveryGrade(); }

TEST(Game1, LettersCanBeTakenBackBeforeTheLast) {
  GameBot bot(1);
  // Set before the start, because LevelEnter reads the language to choose the keypad.
  GameManager::SetLanguageType(LanguageType::English);
  bot.Start(1);
  const Game1& game = GameBot::Current<Game1>();
  const auto erasers = game.Host()->GetComponentsInChildren<Games::Game1InputButton>();
  const Ref<SceneObject> clear = erasers.at(0)->Host(), backspace = erasers.at(1)->Host();
  MakeMove(bot.driver, GameBot::Skill::Good);
  MakeMove(bot.driver, GameBot::Skill::Bad);
  GameBot::Tap(bot.driver, backspace);
  EXPECT_EQ(game.CurrentValue(), game.Answer().substr(0, 1));
  // The row never exceeds two characters, so a longer span gets no verdict and the mistakes stay
  // at zero.
  MakeMove(bot.driver, GameBot::Skill::Bad);
  GameBot::Tap(bot.driver, clear);
  GameBot::Tap(bot.driver, backspace);
  EXPECT_EQ(game.CurrentValue(), "");
  EXPECT_EQ(game.Rounds().IncorrectTime(), 0);
}

}  // namespace
