/*
 * Opens a game and plays its rounds through the driver's pointer input. `StartGame` returns once
 * the game is open; after that, repeated calls of `MakeMove` choose a move for the running game
 * and hand it to `Perform`. The time of the last move is shared by all drivers in the process.
 */
#include "devtools/drive/game_moves.h"

#include <limits>

#include "core/user_info_model.h"
#include "devtools/drive/driver.h"
#include "engine/base/clock.h"
#include "games/framework/game.h"
#include "net/tables/play_rules.h"
#include "server/core/call.h"
#include "server/server.h"

using Games::BotMove;

void StartGame(Driver& driver, int gameId, int grade, protocol::GameMode mode, bool countsGameMedals) {
  driver.WaitFor("a signed-in user", [] { return !UserInfoModel::Instance()->UserId().empty(); });
  if (driver.HasEmbeddedServer()) {
    const int64_t user = std::stoll(UserInfoModel::Instance()->UserId());
    driver.Server().Control().Transact([&](server::Call& call) {
      // Keeps the higher grade: asking for 2 where 5 is stored leaves 5, asking for 6 raises it.
      call.db.Run("INSERT INTO gameGrades VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET grade = MAX(grade, ?3)", user,
                  gameId, grade);
    });
  }
  GameManager::Instance()->ChooseForTest(gameId, grade, mode);
  // Read before the request, so that the wait does not take a game already open for the new one.
  const int plays = GameManager::Instance()->plays;
  GameManager::Instance()->RequestPlay(false);
  driver.WaitFor("the game to open", [&] { return GameManager::Instance()->plays > plays && Games::Game::Current(); });
  if (!countsGameMedals) GameManager::Instance()->ChooseForTest(gameId, grade, mode);
}

bool MakeMove(Driver& driver, PlayerSkill skill) {
  // No quicker than a child answers, as the server holds every play to.
  // A driver of its own may have set the clock back.
  static int64_t lastMove = std::numeric_limits<int64_t>::min() / 2;
  // Starting from half the lowest value keeps this from overflowing; a negative result, from a
  // clock set back, lets the move through.
  const int64_t since = Clock::UnixMilliseconds() - lastMove;
  if (since >= 0 && since < static_cast<int64_t>(PlayRules::kQuickestAnswer * 1000)) return false;
  const Ref<Games::Game> game = Games::Game::Current();
  if (!game || (!game->IsGaming() && !Games::BotMoves::PlaysBetweenRounds(*game))) return false;
  const std::optional<BotMove> move = Games::BotMoves::Choose(*game, skill == PlayerSkill::Good);
  if (!move) return false;
  // Taken before the gesture, so the time that a drag lasts counts towards the pause.
  lastMove = Clock::UnixMilliseconds();
  Perform(driver, *move);
  return true;
}

void Perform(Driver& driver, const BotMove& move) {
  switch (move.kind) {
    case BotMove::Kind::Tap:
    case BotMove::Kind::Hold: return driver.TapAt(move.from, move.seconds);
    case BotMove::Kind::Drag: return driver.Drag(move.from, move.to, move.seconds);
  }
}
