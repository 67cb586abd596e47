/*
 * Drives a whole game frame by frame: `Start` waits for the first round, `Finish` makes moves
 * until no game is current, and `PlayEveryGrade` compares the scores of a good and a bad play with
 * the grade's limits. The demonstration shares `Start` but paces its moves like a person.
 */
#include "tests/games/game_bot.h"

#include "engine/text/format.h"

using Games::Game;

namespace {

constexpr int kQuickFps = 20, kLongestPlaySeconds = 600;
constexpr int kDemoGrade = 2, kDemoSeconds = 12;
constexpr double kThinkingSeconds = 0.7;

}  // namespace

GameBot::GameBot(int gameId, DriverOptions options) : driver(std::move(options)), gameId(gameId) {
  driver.Run("signin");
}

DriverOptions GameBot::Quick() {
  DriverOptions options;
  options.fps = kQuickFps;
  return options;
}

void GameBot::Start(int grade) {
  GameManager::Instance()->isReplay = true;
  StartGame(driver, gameId, grade);
  driver.WaitFor("the first round", [] { return Game::Current()->IsGaming(); }, kLongestPlaySeconds);
}

int GameBot::Finish(Skill skill) {
  for (int frame = 0; Game::Current(); ++frame) {
    // Counted in frames, not real time: at 20 frames a second the limit is 12000 frames.
    if (frame > kLongestPlaySeconds * driver.Options().fps) throw std::runtime_error("the game does not end");
    // Copied on each frame, because the loop ends when there is no current game left to ask.
    mistakes = Game::Current()->Rounds().IncorrectTime();
    MakeMove(driver, skill);
    driver.Step();
  }
  driver.See("GameSettleNode");
  return GameManager::Instance()->score;
}

int GameBot::Play(int grade, Skill skill) {
  Start(grade);
  return Finish(skill);
}

void GameBot::RecordDemonstration(const std::filesystem::path& file) {
  driver.Run("gone bannerText");
  Start(kDemoGrade);
  driver.StartRecording(file);
  const int fps = driver.Options().fps;
  for (int frame = 0, thought = 0; frame < kDemoSeconds * fps && Game::Current(); ++frame) {
    // Counts frames only while a round accepts play, so each new round begins with a full pause.
    thought = Game::Current()->IsGaming() ? thought + 1 : 0;
    // At 20 frames a second the threshold is 14, so the move comes on the 15th frame of thought.
    if (thought > kThinkingSeconds * fps) {
      MakeMove(driver, Skill::Good);
      thought = 0;
    }
    driver.Step();
  }
  driver.StopRecording();
}

void GameBot::PlayEveryGrade(int forcedMistakes) {
  if (const char* folder = std::getenv("VELORIN_DEMO_FOLDER"))
    return RecordDemonstration(Format("{0}/{1}.mp4", folder, gameId));
  const std::vector<Games::LevelConfig> levels = Games::Catalogue::GetLevelConfigs(gameId);
  // Stops the test if a grade is missing from the table, which the loop below would otherwise pass
  // over silently.
  ASSERT_EQ(std::ssize(levels), static_cast<int>(Games::GameGrade::Master));
  for (const Games::LevelConfig& level : levels) {
    SCOPED_TRACE(Format("grade {0}", level.levelID));
    // The server takes no score above the grade's top.
    const int score = Play(level.levelID, Skill::Good);
    EXPECT_GE(score, level.parScore);
    EXPECT_LE(score, level.topScore);
    EXPECT_LE(mistakes, forcedMistakes);
    // This play overwrites `mistakes`, so the good play's count has to be checked before it.
    EXPECT_LT(Play(level.levelID, Skill::Bad), level.parScore);
  }
}
