#include "core/tips/tip_manager.h"
#include "devtools/drive/driver.h"
#include "devtools/drive/game_moves.h"
#include "games/framework/game.h"

namespace {

constexpr double kLongestPlaySeconds = 600;

const DriverCommand kGame("game", [](Driver& driver, const DriverCommand::Arguments& arguments) {
  const bool isTask = arguments.words.size() > 2 && arguments[2] == "task";
  StartGame(driver, static_cast<int>(arguments.Number(0)), static_cast<int>(arguments.NumberOr(1, 1)),
            isTask ? protocol::GAME_MODE_TASK : protocol::GAME_MODE_FREE, false);
});

/// `finish right` or `finish wrong`: answers every round of the running game so, until it is over: it has gone, or a
/// question stands over its end, as when its result could not be kept.
const DriverCommand kFinish("finish", [](Driver& driver, const DriverCommand::Arguments& arguments) {
  if (arguments[0] != "right" && arguments[0] != "wrong") throw std::runtime_error("finish right, or finish wrong");
  const PlayerSkill skill = arguments[0] == "right" ? PlayerSkill::Good : PlayerSkill::Bad;
  driver.WaitFor(
      "the end of the game",
      [&] {
        const Ref<Games::Game> game = Games::Game::Current();
        if (!game || (!game->IsGaming() && TipManager::Instance()->GetCurrentShowTip())) return true;
        MakeMove(driver, skill);
        return false;
      },
      kLongestPlaySeconds);
});

}  // namespace
