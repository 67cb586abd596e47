/*
 * Tests the book game at two levels: reading and drawing books from a small table, and whole
 * rounds played through the bot. FirstRound starts a game, waits until it takes taps, and gives
 * the round tests Tap and Fitting to pick books with. Those tests hand in one of two fitting
 * books, so they expect half of the round's points.
 */
#include "games/game17_librarian/game17.h"

#include "engine/base/random.h"
#include "games/framework/game_node.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

TEST(Game17, EveryGradeCanBeWonAndLost) { GameBot(17).PlayEveryGrade(); }

TEST(Game17, TopicsAreReadFromTheDigitsHighestFirst) {
  const Json table = Json::parse(R"([
    {"DataId": 1, "BookName": "a", "Experiment": 1, "History": 0, "Geography": 0, "Animal": 0, "Education": 0,
     "Literature": 0, "Art": 0, "Botany": 1},
    {"DataId": 2, "BookName": "b", "Experiment": 0, "History": 1, "Geography": 0, "Animal": 0, "Education": 0,
     "Literature": 0, "Art": 1, "Botany": 0}])");
  const std::vector<Game17BookModel> books = ReadBooks(table);
  // The first topic column is worth 128 and the last 1, so the digits 10000001 give 129.
  EXPECT_EQ(books.at(0).bookFlags, 129);
  EXPECT_TRUE(books.at(1).Fits(Game17BookFlags::History));
  EXPECT_TRUE(books.at(1).Fits(Game17BookFlags::Art));
  EXPECT_FALSE(books.at(1).Fits(Game17BookFlags::Botany));
  EXPECT_EQ(GetDescribe(Game17BookFlags::History), "历史相关");
  // 3 sets two bits at once, so it is no single topic and has no description.
  EXPECT_THROW(GetDescribe(static_cast<Game17BookFlags>(3)), std::out_of_range);

  Random random(3);
  // Two books, one of them fitting. The table has a single Art book, so asking below for two that
  // fit must throw.
  const std::vector<Game17BookModel> drawn = DrawBooks(books, Game17BookFlags::Art, 2, 1, random);
  EXPECT_EQ(std::ranges::count_if(drawn, [](const auto& book) { return book.Fits(Game17BookFlags::Art); }), 1);
  EXPECT_THROW(DrawBooks(books, Game17BookFlags::Art, 2, 2, random), std::invalid_argument);
}

/// Plays the first round of grade 3 (two books fit) up to its hand-in.
struct FirstRound {
  FirstRound() {
    bot.driver.WaitFor("the shelves", [&] { return game.IsInteractable(); });
  }
  void Tap(const Ref<SceneObject>& object) {
    GameBot::Tap(bot.driver, object);
    // The wait also ends when play does, or a tap that finishes the game would wait in vain.
    bot.driver.WaitFor("the pick", [&] { return game.IsInteractable() || !game.IsGaming(); });
  }
  Ref<Game17Book> Fitting(bool fits) const {
    for (const auto& book : game.Books()) {
      // A picked book loses its colour, so a second call passes over it.
      if (book->IsColored() && book->Model().Fits(game.Topic()) == fits) return book;
    }
    return {};
  }

  GameBot bot{17};
  // The comma operator starts grade 3 before the running game is looked up; bot is declared first
  // because this initializer uses it.
  Game17& game = (bot.Start(3), GameBot::Current<Game17>());
};

TEST(Game17, AReturnedPickFreesItsOwnBookAndSlotAndTheRoundScoresTheFittingShare) {
  FirstRound round;
  Game17& game = round.game;
  const Ref<Game17Book> wrong = round.Fitting(false), right = round.Fitting(true);
  round.Tap(wrong->Host());
  round.Tap(right->Host());
  EXPECT_FALSE(game.HasEmptySlot());
  EXPECT_FALSE(wrong->IsColored());

  // The wrong pick goes back to its own place on the shelf, and its slot comes free at the end of the row.
  round.Tap(game.Picks().front()->Host());
  EXPECT_TRUE(wrong->IsColored());
  EXPECT_FALSE(right->IsColored());
  ASSERT_EQ(game.Picks().size(), 1u);
  EXPECT_EQ(game.Picks().front()->Model().id, right->Model().id);
  EXPECT_TRUE(game.HasEmptySlot());

  // One of the two fitting books is half the round's points, counted once.
  const float points = game.Round().correctScore;
  round.Tap(game.SubmitButton());
  round.bot.driver.WaitFor("the next round", [&] { return game.RoundIndex() == 1 && game.IsInteractable(); });
  EXPECT_FLOAT_EQ(Game::GetGameNode()->CurrentScore(), points / 2);
}

TEST(Game17, TheRoundThatTheClockEndsIsScoredOnce) {
  FirstRound round;
  Game17& game = round.game;
  const float points = game.Round().correctScore;
  round.Tap(round.Fitting(true)->Host());
  // Leaves about 0.05 seconds on the clock, so that the hand-in and the time-out fall almost
  // together.
  round.bot.driver.Wait(game.GetLevelConfig().levelTime - GameClocks::LevelSeconds() - 0.05f);
  GameBot::Tap(round.bot.driver, game.SubmitButton());
  round.bot.driver.WaitFor("the end", [&] { return !game.IsGaming() && Game::GetGameNode()->CurrentScore() > 0; });
  // Gives a second scoring time to show: counted twice, the half would become the full points.
  round.bot.driver.Wait(3);
  EXPECT_FLOAT_EQ(Game::GetGameNode()->CurrentScore(), points / 2);
}

}  // namespace
