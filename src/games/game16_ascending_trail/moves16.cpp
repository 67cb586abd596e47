#include <cmath>
#include <numbers>

#include "engine/physics/collider.h"
#include "games/framework/bot_moves.h"
#include "games/game16_ascending_trail/game16.h"

namespace Games {
namespace {

/// The finger's speed, in units a second, and the shortest drag.
constexpr float kDragSpeed = 1800, kShortestDrag = 0.1f;
/// Room kept between the pointer's edge and an element that it passes.
constexpr float kClearance = 16;
/// Bends are looked for in this many directions round the pointer, at this many steps' distance.
constexpr int kDetourTurns = 24, kDetourSteps = 6;
constexpr float kDetourStep = 60;
/// A bend from which the goal is hidden counts as if it were this much further away.
constexpr float kBlockedCost = 2000;

float Radius(const Game16& game) { return game.Pointer()->Collider()->Radius(); }

/// Whether the pointer can go straight from `from` to `to` without touching any element but `allowed` and the one
/// that it stands on, which it may leave. It keeps its distance from the others, or at least comes no nearer to one
/// than it already is.
bool IsClear(const Game16& game, Vec2 from, Vec2 to, const Ref<Game16Item>& allowed) {
  const Geometry::Figure way{{from, to}, false}, start{{from}, false};
  for (const Ref<Game16Item>& item : game.Items()) {
    const Geometry::Figure outline = item->polygonCollider2D->WorldFigure();
    const float gap = start.DistanceTo(outline);
    if (item == allowed || (item == game.PreviousItemEntered() && gap <= Radius(game))) continue;
    if (way.DistanceTo(outline) < std::min(Radius(game) + kClearance, gap - 1)) return false;
  }
  return true;
}

BotMove DragTo(Vec2 from, Vec2 to) {
  return BotMove::Drag(from, to, std::max(glm::length(to - from) / kDragSpeed, kShortestDrag));
}

/// A right move drags the pointer to the next element in order, around the others, one leg at a time; a wrong one
/// drags it straight to another element. The first press of a round lands on the element itself.
const BotMoves::Of<Game16> kMoves([](const Game16& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsGaming() || !game.Interactable() || game.Pointer()->IsDown()) return std::nullopt;
  Ref<Game16Item> goal;
  for (const Ref<Game16Item>& item : game.Items()) {
    const bool isNext = item->Value == game.NextValue();
    if (isNext == isRight && item != game.PreviousItemEntered()) goal = item;
    if (isNext && isRight) break;
  }
  if (!goal || goal->Scaling || goal->Shaking) return std::nullopt;
  const Vec2 to = goal->Host()->Position();
  if (!game.Pointer()->IsOn()) return BotMove::Tap(to);
  const Vec2 from = game.Pointer()->Host()->Position();
  if (!isRight || glm::length(to - from) < 1 || IsClear(game, from, to, goal)) return DragTo(from, to);
  // Around what is in the way: the bend from which the goal is in sight and that is nearest to it, or else the one
  // that brings the pointer nearest.
  const Rect screen = game.Host()->WorldRect().Expanded(-kDetourStep);
  std::optional<Vec2> best;
  float bestCost = INFINITY;
  for (int turn = 0; turn < kDetourTurns; ++turn) {
    const float angle = 2 * std::numbers::pi_v<float> * turn / kDetourTurns;
    for (int step = 1; step <= kDetourSteps; ++step) {
      const Vec2 via = from + Vec2{std::cos(angle), std::sin(angle)} * (step * kDetourStep);
      if (!screen.Contains(via) || !IsClear(game, from, via, nullptr)) continue;
      const float cost =
          glm::length(to - via) + glm::length(via - from) + (IsClear(game, via, to, goal) ? 0 : kBlockedCost);
      if (cost < bestCost) bestCost = cost, best = via;
    }
  }
  if (best) return DragTo(from, *best);
  return DragTo(from, to);
});

}  // namespace
}  // namespace Games
