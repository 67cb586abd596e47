#include "widgets/kit/motions.h"

#include <cmath>
#include <utility>

#include "engine/base/clock.h"
#include "engine/ui/raycast.h"

REFLECT(Spin, Component, turnsPerSecond)
REFLECT(Entrance, Component)
REFLECT(PopIn, Entrance)
REFLECT(SlideIn, Entrance)

namespace {

constexpr float kFullTurn = 360;
constexpr float kEntranceSeconds = 0.22f;
constexpr float kPopStartScale = 0.8f;
constexpr float kSecondsBetweenTurns = 1.f / 30;

}  // namespace

void Spin::Update() {
  // Looking is a walk through the scene, so it is not done every frame.
  constexpr float kSecondsBetweenLooks = 0.25f;
  if ((untilLook -= Clock::RealDeltaTime()) <= 0) {
    untilLook = kSecondsBetweenLooks;
    isCovered = IsUnderCover(*Host());
  }
  if (isCovered) return;
  if ((unshown += Clock::RealDeltaTime()) < kSecondsBetweenTurns) return;
  const float seconds = std::exchange(unshown, 0.f);
  Host()->SetRotation(std::fmod(Host()->Rotation() - kFullTurn * turnsPerSecond * seconds, kFullTurn));
}

Routine Entrance::Play() {
  for (float left = 1; left > 0; left -= Clock::RealDeltaTime() / kEntranceSeconds) {
    Pose(1 - left * left * left);
    co_await NextFrame();
  }
  Pose(1);
}

void PopIn::Pose(float shown) { Host()->SetScale(Lerp(kPopStartScale, 1.f, shown)); }

// By the pivot, because the height is not known until the panel has been laid out.
void SlideIn::Pose(float shown) { Host()->SetPivot(restPivot + Vec2(0, 1 - shown)); }
