#include "games/framework/bot_moves.h"
#include "games/game03_idiom_rings/game3.h"

namespace Games {
namespace {

/// A cell not found yet that shows the next character, or one that shows another.
const BotMoves::Of<Game3> kMoves([](const Game3& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsInteractable() || game.Trail().IsDone()) return {};
  for (const auto& item : game.Items()) {
    const bool isNext = !item->clicked && game.Trail().IsNext(item->value);
    if (isNext == isRight && (isRight || item->value != game.Trail().Next())) return BotMove::TapOn(item->Host());
  }
  return {};
});

}  // namespace
}  // namespace Games
