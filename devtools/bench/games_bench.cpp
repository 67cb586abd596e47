// What a frame costs in each game's hardest grade, while a player taps about, and how soon a tap is answered.

#include "devtools/bench/bench.h"
#include "devtools/bench/frames.h"
#include "devtools/drive/driver.h"
#include "devtools/drive/game_moves.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "games/framework/game.h"
#include "games/framework/game_node.h"

using Games::Game;

namespace {

constexpr int kFrames = 1200, kFramesBetweenTaps = 20, kTaps = 12;

/// Waits for the first round; `isDrawn` draws every frame meanwhile, as a window does, so that the first measured frame
/// draws no more than is new in it.
void StartHardestGrade(Driver& driver, int gameId, bool isDrawn = false) {
  GameManager::Instance()->ChooseForTest(gameId, static_cast<int>(Games::GameGrade::Master));
  GameManager::Instance()->isReplay = true;
  Game::Play();
  if (!isDrawn) return driver.WaitFor("the first round", [] { return Game::Current()->IsGaming(); }, 60);
  for (int frame = 0; !Game::Current()->IsGaming(); ++frame) {
    if (frame > 60 * 60) throw std::runtime_error("the first round does not start");
    DrawnFrame(driver);
  }
}

/// A game's hardest grade played for a while, a tap now and then in a random place.
FrameTimes PlayedFrames(Driver& driver, int gameId, Random& random) {
  StartHardestGrade(driver, gameId, true);
  FrameTimes times;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (!Game::Current() || Game::Current()->Rounds().IsIncorrectTimeUp()) StartHardestGrade(driver, gameId, true);
    if (frame % kFramesBetweenTaps == 0) {
      const Rect area = Game::GetGameNode()->GameSafeArea();
      driver.TapAt(area.Min() + area.Size() * Vec2{random.Value(), random.Value()});
    }
    TimeFrame(driver, times);
  }
  return times;
}

void MeasureGames() {
  Driver driver;
  driver.Run("signin");
  // The driver draws nothing unless asked, and what the first picture costs belongs to the launch.
  DrawnFrame(driver);
  Random random(1);
  for (const int gameId : Games::Catalogue::GameIDs()) {
    const FrameTimes times = PlayedFrames(driver, gameId, random);
    Report(Format("game{0}_frame_p99", gameId), times.Typical(), "ms", FrameTimes::kTypicalBudget);
    Report(Format("game{0}_frame_worst", gameId), times.Worst(), "ms", FrameTimes::kWorstBudget);
  }
}

/// The megapixels that a frame of the first game shades at the median, from its draw list (0.91 here), which no load
/// moves: with the backdrop that the game hides drawn again, it read 1.43.
constexpr double kShownGameShadedMegapixels = 0.98;

/// The first game, as its player sees it in a window.
void MeasureShownGame() {
  constexpr int kGame = 1;
  WindowedDriver windowed;
  windowed.driver.Run("signin");
  DrawnFrame(windowed.driver);
  Random random(1);
  const FrameTimes times = PlayedFrames(windowed.driver, kGame, random);
  ReportFrames(Format("shown_game{0}_frame", kGame), times,
               {.typical = FrameTimes::kShownTypicalBudget, .shaded = kShownGameShadedMegapixels});
}

/// What a right answer changes on the screen: the score, and what the game says it shows besides.
std::pair<float, std::string> AnswerShown() {
  return {Game::GetGameNode()->CurrentScore(), Game::Current()->AnswerShown()};
}

/// Gives a right answer. 1 means that the first frame after the finger lifts shows it. Nothing when the game ended
/// before it asked again, as a grade with fewer rounds than there are taps to measure does.
std::optional<int> FramesToAnswer(Driver& driver) {
  std::pair<float, std::string> before;
  bool hasTapped = false;
  driver.WaitFor(
      "a question",
      [&] {
        if (!Game::Current()) return true;
        before = AnswerShown();
        return hasTapped = MakeMove(driver, PlayerSkill::Good);
      },
      60);
  if (!hasTapped) return std::nullopt;
  int frames = 1;
  for (; frames < kFramesBetweenTaps && Game::Current() && AnswerShown() == before; ++frames) driver.Step();
  return frames;
}

void MeasureTaps() {
  Driver driver;
  driver.Run("signin");
  for (const int gameId : Games::Catalogue::GameIDs()) {
    StartHardestGrade(driver, gameId);
    int slowest = 0;
    for (int tap = 0; tap < kTaps;) {
      if (!Game::Current()) StartHardestGrade(driver, gameId);
      if (const std::optional<int> frames = FramesToAnswer(driver)) {
        slowest = std::max(slowest, *frames);
        ++tap;
      }
      driver.Step(kFramesBetweenTaps);
    }
    Report(Format("game{0}_tap_to_answer", gameId), slowest, "frames", 1);
  }
}

const Benchmark kGames("games", MeasureGames);
const Benchmark kShownGame("shown-game", MeasureShownGame);
const Benchmark kTapAnswers("game-taps", MeasureTaps);

}  // namespace
