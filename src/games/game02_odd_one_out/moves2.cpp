#include "games/framework/bot_moves.h"
#include "games/game02_odd_one_out/game2.h"

namespace Games {
namespace {

/// A player takes a moment to look over the grid.
constexpr float kSearchSeconds = 1;

/// The cell without a twin, or any other.
const BotMoves::Of<Game2> kMoves([](const Game2& game, bool isRight) -> std::optional<BotMove> {
  if (GameClocks::RoundSeconds() < kSearchSeconds) return {};
  for (const auto& item : game.Items()) {
    if (item->IsAnswer() == isRight) return BotMove::TapOn(item->Host());
  }
  throw std::runtime_error("the grid lacks the cell");
});

}  // namespace
}  // namespace Games
