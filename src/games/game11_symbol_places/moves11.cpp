#include "games/framework/bot_moves.h"
#include "games/game11_symbol_places/game11.h"

namespace Games {
namespace {

/// A cell not tapped yet, where the target stood or where it did not.
const BotMoves::Of<Game11> kMoves([](const Game11& game, bool isRight) -> std::optional<BotMove> {
  for (const auto& item : game.Items()) {
    if (!item->isTapped && item->isTarget == isRight) return BotMove::TapOn(item->Host());
  }
  return {};
});

}  // namespace
}  // namespace Games
