#include "engine/ui/graphic.h"
#include "games/framework/bot_moves.h"
#include "games/game15_turn_pieces/game15.h"

namespace Games {
namespace {

constexpr double kDragSeconds = 0.3;
/// A poor player turns pieces about aimlessly, this many times a piece, before it sees where they go.
constexpr int kIdleTurnsPerPiece = 12;

/// The handle of a piece: its cover in the tray, a square of it on the board.
Ref<SceneObject> Handle(const Game15ItemNode& node) {
  return node.IsInTray() ? node.icon->Host() : node.Cells().at(0)->Host();
}

/// Turns a piece until it stands as it was cut, then drags it to its place. A poor player first turns pieces in the
/// tray for nothing.
const BotMoves::Of<Game15> kMoves([](const Game15& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsGaming() || game.IsDragging() || game.IsTurning()) return {};
  const auto& pieces = game.Pieces();
  if (!isRight && game.Operations() < kIdleTurnsPerPiece * std::ssize(pieces)) {
    for (const auto& node : pieces) {
      if (node->IsInTray()) return BotMove::TapOn(Handle(*node));
    }
  }
  for (const auto& node : pieces) {
    if (node->IsHome()) continue;
    if ((node->turns % 4 + 4) % 4 != 2) return BotMove::TapOn(Handle(*node));
    // The piece hangs from the finger by its middle.
    return BotMove::Drag(Handle(*node)->WorldRect().Center(), node->HomeInWorld(), kDragSeconds);
  }
  return {};
});

}  // namespace
}  // namespace Games
