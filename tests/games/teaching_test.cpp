/*
 * Runs every game's lesson to its closing buttons, replays it from there and leaves the replay
 * with the back key.
 */
#include "games/framework/teaching.h"

#include <gtest/gtest.h>

#include "games/framework/game_manager.h"
#include "tests/games/game_bot.h"

namespace {

void OpenLesson(int gameId) {
  GameManager::Instance()->ChooseForTest(gameId, 1);
  GameManager::Instance()->TeachLocally();
}

TEST(Teaching, EveryLessonRunsToItsButtonsAndCanBeLeftMidway) {
  Driver driver(GameBot::Quick());
  driver.Run("signin");
  // Compares the whole lists, order included, so a game without a lesson fails before any is
  // opened.
  ASSERT_EQ(Games::Teaching::TeachingIDs(), Games::Catalogue::GameIDs());
  for (const int id : Games::Teaching::TeachingIDs()) {
    SCOPED_TRACE(id);
    OpenLesson(id);
    driver.Run("see leadLanguage\nsee hand 30\nsee reteachingButton 40\nwait 1\naudit");
    driver.Run("tap reteachingButton\ngone reteachingButton\nsee hand 30\nkey back\ngone TeachingNode\nwait 2");
  }
}

}  // namespace
