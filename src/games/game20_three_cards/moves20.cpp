#include "games/framework/bot_moves.h"
#include "games/game20_three_cards/game20.h"

namespace Games {
namespace {

/// The shape that the cards describe, or a look-alike, once the board is up.
const BotMoves::Of<Game20> kMoves([](const Game20& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsAsking()) return {};
  for (const auto& slot : game.Slots()) {
    if (slot->isTarget == isRight) return BotMove::TapOn(slot->Host());
  }
  throw std::runtime_error("the board lacks the option");
});

}  // namespace
}  // namespace Games
