/*
 * Moves an object at a steady speed towards a target and draws a new random one on arrival.
 * Enabling records the origin before the first draw, because the circle's targets are laid out
 * around it.
 */
#include "games/framework/floater.h"

#include <numbers>

#include "engine/base/clock.h"
#include "engine/base/random.h"

REFLECT(Games::AI::Floater, Component, floating, speed, space)
REFLECT(Games::AI::CircleFloater2D, Games::AI::Floater, radius)
REFLECT(Games::AI::RectFloater2D, Games::AI::Floater, rect)

namespace Games::AI {
namespace {

/// Positions pass through the object's anchors and matrices, and come back a little off.
constexpr float kReached = 0.01f;

}  // namespace

Vec2 Floater::Current() const { return space == Space::World ? Host()->Position() : Host()->LocalPosition(); }

void Floater::SetCurrent(Vec2 position) {
  space == Space::World ? Host()->SetPosition(position) : Host()->SetLocalPosition(position);
}

void Floater::OnEnable() {
  SetOriginToCurrent();
  UpdateTarget();
}

void Floater::Update() {
  if (!floating || speed <= 0 || !StateValid()) return;
  if (glm::distance(Current(), target) < kReached) UpdateTarget();
  SetCurrent(MoveTowards(Current(), target, speed * Clock::DeltaTime()));
}

void CircleFloater2D::UpdateTarget() {
  const float angle = Random::Shared().Range(0.f, 2 * std::numbers::pi_v<float>);
  // The square root spreads targets evenly over the disc: a draw of 0.25 lands at half the radius,
  // and that inner circle holds a quarter of the area.
  target = origin + Vec2(std::cos(angle), std::sin(angle)) * radius * std::sqrt(Random::Shared().Value());
}

void RectFloater2D::UpdateTarget() {
  // The rectangle is in the space's own coordinates, so the origin plays no part here.
  target = rect.Min() + rect.Size() * Vec2{Random::Shared().Value(), Random::Shared().Value()};
}

}  // namespace Games::AI
