#include "devtools/drive/driver.h"
#include "games/framework/game.h"

namespace {

const DriverCommand kGame("game", [](Driver& driver, const DriverCommand::Arguments& arguments) {
  GameManager::Instance()->ChooseForTest(static_cast<int>(arguments.Number(0)),
                                         static_cast<int>(arguments.NumberOr(1, 1)));
  Games::Game::Play();
  driver.Step();
});

}  // namespace
