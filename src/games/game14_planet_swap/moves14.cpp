#include "games/framework/bot_moves.h"
#include "games/game14_planet_swap/game14.h"

namespace Games {
namespace {

/// Any planet while choosing; then a chosen one, or another, that has not been tapped.
const BotMoves::Of<Game14> kMoves([](const Game14& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsGaming() || game.Phase() == Game14Type::IsChange) return {};
  const bool isChoosing = game.Phase() == Game14Type::IsSelect;
  for (const auto& item : game.Items()) {
    if (item->isTapped || (isChoosing && item->isTarget)) continue;
    if (isChoosing || item->isTarget == isRight) return BotMove::TapOn(item->Host());
  }
  return {};
});

}  // namespace
}  // namespace Games
