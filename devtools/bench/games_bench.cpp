// What a frame costs in each game's hardest grade, while a player taps about.

#include "devtools/bench/bench.h"
#include "devtools/drive/driver.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/ui/painter.h"
#include "games/framework/game.h"
#include "games/framework/game_node.h"

using Games::Game;

namespace {

constexpr int kFrames = 1200, kFramesBetweenTaps = 20;

void StartHardestGrade(Driver& driver, int gameId) {
  GameManager::Instance()->ChooseForTest(gameId, static_cast<int>(Games::GameGrade::Master));
  GameManager::Instance()->isReplay = true;
  Game::Play();
  driver.WaitFor("the first round", [] { return Game::Current()->IsGaming(); }, 60);
}

void MeasureGames() {
  Driver driver;
  driver.Run("signin");
  Random random(1);
  for (const int gameId : Game::GameIDs()) {
    StartHardestGrade(driver, gameId);
    std::vector<double> times;
    for (int frame = 0; frame < kFrames; ++frame) {
      if (!Game::Current() || Game::Current()->IsIncorrectTimeUp()) StartHardestGrade(driver, gameId);
      if (frame % kFramesBetweenTaps == 0) {
        const Rect area = Game::GetGameNode()->GameSafeArea();
        driver.TapAt(area.Min() + area.Size() * Vec2{random.Value(), random.Value()});
      }
      times.push_back(MillisecondsOf([&] {
        driver.Step();
        Service<Painter>().PaintScreen();
      }));
    }
    Report(Format("game{0}_frame_p99", gameId), Percentile(times, 99), "ms", 2);
  }
}

const Benchmark kGames("games", MeasureGames);

}  // namespace
