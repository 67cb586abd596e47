#include "devtools/drive/game_moves.h"

#include "devtools/drive/driver.h"
#include "games/framework/game.h"

using Games::BotMove;

bool MakeMove(Driver& driver, PlayerSkill skill) {
  const Ref<Games::Game> game = Games::Game::Current();
  if (!game || (!game->IsGaming() && !Games::BotMoves::PlaysBetweenRounds(*game))) return false;
  const std::optional<BotMove> move = Games::BotMoves::Choose(*game, skill == PlayerSkill::Good);
  if (!move) return false;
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
