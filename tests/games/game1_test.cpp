/*
 * Plays game 1 by tapping its on-screen keys, through every grade and then in one round where
 * letters are erased. `Type` works out the next character from the running game's own value, so
 * erasing needs no bookkeeping here.
 */
#include "games/game01_span_recall/game1.h"

#include "engine/ui/text.h"
#include "tests/games/game_bot.h"

using Games::Game1;

namespace {

/// Taps the key of the next character, or any other.
void Type(Driver& driver, GameBot::Skill skill) {
  const Game1& game = GameBot::Current<Game1>();
  if (!game.IsTyping()) return;
  const std::string next = game.Answer().substr(game.CurrentValue().size(), 1);
  for (const auto& key : game.Host()->GetComponentsInChildren<Games::Game1InputNumber>()) {
    const bool isNext = key->GetComponentInChildren<Text>()->GetText() == next;
    // Good takes the key that matches, Bad the first one that doesn't. Returning after one tap
    // keeps it to one character a call.
    if (isNext == (skill == GameBot::Skill::Good)) return GameBot::Tap(driver, key->Host());
  }
}

TEST(Game1, EveryGradeCanBeWonAndLost) { GameBot(1, Type).PlayEveryGrade(); }

TEST(Game1, LettersCanBeTakenBackBeforeTheLast) {
  GameBot bot(1, Type);
  GameManager::SetLanguageType(LanguageType::English);
  bot.Start(1);
  const Game1& game = GameBot::Current<Game1>();
  const auto erasers = game.Host()->GetComponentsInChildren<Games::Game1InputButton>();
  const Ref<SceneObject> clear = erasers.at(0)->Host(), backspace = erasers.at(1)->Host();
  Type(bot.driver, GameBot::Skill::Good);
  Type(bot.driver, GameBot::Skill::Bad);
  GameBot::Tap(bot.driver, backspace);
  EXPECT_EQ(game.CurrentValue(), game.Answer().substr(0, 1));
  Type(bot.driver, GameBot::Skill::Bad);
  GameBot::Tap(bot.driver, clear);
  // The value is already empty here, so this backspace must change nothing.
  GameBot::Tap(bot.driver, backspace);
  EXPECT_EQ(game.CurrentValue(), "");
  // Two wrong letters were typed, but neither completed an answer, so no mistake is counted.
  EXPECT_EQ(game.IncorrectTime(), 0);
}

}  // namespace
