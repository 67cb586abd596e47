#include "games/framework/bot_moves.h"
#include "games/framework/game_node.h"
#include "games/game07_sliding_lines/game7.h"

namespace Games {
namespace {

/// The tile that takes the board a slide back towards the solution; a player who cannot see one skips the round.
const BotMoves::Of<Game7> kMoves([](const Game7& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsItemClickable()) return {};
  if (!isRight) return BotMove::TapOn(Game::GetGameNode()->Host()->FindDescendant("skipButton"));
  const std::optional<Game7Cell> step = game.Trail().StepBack();
  if (!step) return {};
  return BotMove::TapOn(game.ItemAt(*step)->Host());
});

}  // namespace
}  // namespace Games
