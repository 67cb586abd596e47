/*
 * Holds the parts that the keyframe players share: reading keys, moving through them, and applying
 * values to a scene object. A `Playhead` is used in turns: `Advance` moves it within a segment,
 * the caller shows the value there, and `FinishSegment` steps to the next segment or reports the
 * end. The direction is passed on every call, and must stay the same during a pass.
 */
#include "widgets/animation/keyframes.h"

#include <algorithm>
#include <limits>

#include "engine/base/service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Keyframes {
namespace {

// Summed frame times may fall a hair short of a segment's end, which must not cost another frame.
constexpr float kProgressTolerance = 1e-4f;

// Belongs to no player, so a player that stops its own routines does not reach those here.
struct LastingHost : RoutineHost {};

// Progress is measured along the keys in both directions, so a backward pass runs from 1 to 0.
// Asking for the opposite direction gives the end.
float StartOfSegment(bool isForward) { return isForward ? 0 : 1; }

}  // namespace

std::vector<Vec3> ReadAngles(const Value& keys) {
  std::vector<Vec3> angles;
  for (const Value& key : keys.ToList()) {
    const Vec3 angle = FromValue<Vec3>(key);
    angles.push_back(key.ToNumbers().size() == 1 ? Vec3(0, 0, angle.z) : angle);
  }
  return angles;
}

std::vector<Vec3> ReadScales(const Value& keys) {
  std::vector<Vec3> scales;
  for (const Value& key : keys.ToList()) {
    const Vec3 scale = FromValue<Vec3>(key);
    // The pair 1.2 and 0.8 becomes (1.2, 0.8, 1).
    scales.push_back(key.ToNumbers().size() == 2 ? Vec3(scale.x, scale.y, 1) : scale);
  }
  return scales;
}

bool IsTracks(const Value& value) { return value.If<Value::Record>() || value.If<Value::List>(); }

// Four keys in 1.5 seconds make three segments at 2 segments a second. The speed and the segment
// are computed from `lastSegment`, so that field must stay declared before them. Fewer than two
// keys still give one segment.
Playhead::Playhead(int keyCount, float playTime, bool isForward)
    : lastSegment(std::max(keyCount - 2, 0)),
      speed(playTime > 0 ? static_cast<float>(lastSegment + 1) / playTime : std::numeric_limits<float>::infinity()),
      segment(isForward ? 0 : lastSegment),
      progress(StartOfSegment(isForward)) {}

void Playhead::Advance(float seconds, bool isForward) {
  const float end = StartOfSegment(!isForward);
  // Infinity times a frame time of 0 is not a number, so an instant track takes one whole segment
  // a call instead.
  const float step = std::isinf(speed) ? 1 : speed * seconds;
  // Landing exactly on `end` lets `FinishSegment` compare without a tolerance.
  progress = std::abs(end - progress) <= step + kProgressTolerance ? end : MoveTowards(progress, end, step);
}

bool Playhead::FinishSegment(bool isForward) {
  if (progress != StartOfSegment(!isForward)) return false;
  // At the end the playhead stays where it is, on the final key.
  if (segment == (isForward ? lastSegment : 0)) return true;
  segment += isForward ? 1 : -1;
  progress = StartOfSegment(isForward);
  return false;
}

void ShowPoint(SceneObject& object, Vec2 point, CASpace space) {
  switch (space) {
    case CASpace::TransformSelf: return object.SetLocalPosition(point);
    case CASpace::TransformWorld: return object.SetPosition(point);
    case CASpace::RectTransformSelf: return object.SetAnchoredPosition(point);
  }
}

void ShowColor(SceneObject& object, Color color) {
  if (const auto graphic = object.GetComponent<Graphic>()) graphic->SetColor(color);
}

void ShowAlpha(SceneObject& object, float alpha) { object.GetOrAddComponent<CanvasGroup>()->SetAlpha(alpha); }

void ShowFillAmount(SceneObject& object, float amount) {
  if (const auto image = object.GetComponent<Image>()) image->SetFillAmount(amount);
}

void Disappear(SceneObject& object, DisappearType type) {
  type == DisappearType::Destroy ? object.Destroy() : object.SetActive(false);
}

RoutineHost& HostFor(Component& player, bool isPlayOnDisable) {
  return isPlayOnDisable ? static_cast<RoutineHost&>(Service<LastingHost>()) : player;
}

}  // namespace Keyframes
