#include "games/game08_colour_words/game8.h"

#include "core/screens/node_manager.h"
#include "games/framework/game_catalogue.h"
#include "net/message_processor.h"
#include "tests/games/game_bot.h"

using Games::Game8;

namespace {

/// The game's number, as its `_game.lua` gives it: a game copied from this one changes it here.
constexpr int kGame = 8;

TEST(Game8, EveryGradeCanBeWonAndLost) { GameBot(kGame).PlayEveryGrade(); }

TEST(Game8, AWrongAnswerThatEmptiesTheClockCostsOneHeart) {
  GameBot bot(kGame);
  bot.Start(1);
  const Game8& game = GameBot::Current<Game8>();
  bot.driver.Wait(game.Round().roundTime - game.Round().punishTime / 2);
  MakeMove(bot.driver, GameBot::Skill::Bad);
  bot.driver.WaitFor("the next round", [&] { return game.RoundIndex() == 1; });
  EXPECT_EQ(game.Rounds().IncorrectTime(), 1);

  bot.driver.WaitFor("a time-out", [&] { return game.RoundIndex() == 2; });
  EXPECT_EQ(game.Rounds().IncorrectTime(), 2);
}

TEST(Game8, FourMedalsUnlockTheNextGradeForGood) {
  GameBot bot(kGame);
  Driver& driver = bot.driver;
  protocol::RequestTeachGuide_C2S lessonSeen;
  lessonSeen.set_typeid_(kGame);
  lessonSeen.set_teachtype(2);
  MessageProcessor::SendHttpMessage(lessonSeen);
  const auto playAfter = [&](const std::string& taps) {
    driver.Run(taps + "\nsee GameNode");
    bot.Finish(GameBot::Skill::Good);
    driver.See("MedalGetNewNode");
    while (const Ref<Node> medal = NodeManager::GetNode("MedalGetNewNode")) {
      medal->Close(false);
      driver.Wait(2);
    }
  };
  // The plan tab shows the game under its name, whatever game this is a copy of.
  const std::string tile = fmt::format("tap \"{}\"", Games::Catalogue::GetGameName(kGame));
  playAfter(tile + "\ntap playButton");
  playAfter("tap button1");
  driver.Run("see \"您成功解锁了【初级】难度\"\ntap levelUpPanel/close");

  // Training again is at the new grade, and counts towards that grade's medals.
  playAfter("wait 1\ntap button1");
  driver.Run("tap button2\nsee GameDetailNode\nrestart\n" + tile + "\nsee thisLevelText/\"初级\"\nsee \"已完成 3/4\"");
}

}  // namespace
