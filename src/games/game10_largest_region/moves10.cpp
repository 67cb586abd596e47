#include "games/framework/bot_moves.h"
#include "games/game10_largest_region/game10.h"

namespace Games {
namespace {

/// A cell of the largest region, or of another, once the board is up.
const BotMoves::Of<Game10> kMoves([](const Game10& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsAsking()) return {};
  for (const auto& item : game.Items()) {
    if ((item->index == game.RightIndex()) == isRight) return BotMove::TapOn(item->Host());
  }
  throw std::runtime_error("the board lacks a region");
});

}  // namespace
}  // namespace Games
