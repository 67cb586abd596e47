#pragma once

#include "engine/scene/component.h"

/// What happens when an animation ends. Assigning replaces the handlers, and `+=` adds one:
/// `anim->lastEndAction = {this, [this] { ... }};`
class EndAction : public Signal<> {
 public:
  EndAction() = default;
  EndAction& operator=(const Callback<>& handler) {
    Clear();
    return *this += handler;
  }
  EndAction& operator+=(const Callback<>& handler) {
    if (handler) Add(handler);
    return *this;
  }
};

/// What the two keyframe players share.
namespace Keyframes {

/// Positions are local, in the world, or from the anchors.
enum class CASpace { TransformSelf, TransformWorld, RectTransformSelf };
enum class DisappearType { Destroy, Disable };

/// How a template writes a track: `<scale keys="0; 1.2; 1" time="0.3"/>`.
struct TrackMarkup {
  Value keys = Value::List();
  float time = 1, delay = 0;
  bool foward = true, pingPong = false, autoPlay = false;
  CASpace space = CASpace::TransformSelf;

  REFLECT_RECORD(keys, time, delay, foward, pingPong, autoPlay, space)
};

/// A key of one number is a turn about z.
std::vector<Vec3> ReadAngles(const Value& keys);
/// A key of two numbers leaves z alone.
std::vector<Vec3> ReadScales(const Value& keys);
/// Whether a template gave tracks for a kind, as opposed to its flag.
bool IsTracks(const Value& value);

/// The way through a list of keys, in which every segment takes the same time.
struct Playhead {
  Playhead(int keyCount, float playTime, bool isForward);

  void Advance(float seconds, bool isForward);
  /// Moves on if the segment is done, dropping the time beyond it. True when that was the last.
  bool FinishSegment(bool isForward);

  int lastSegment;
  /// In segments a second.
  float speed;
  /// Segment i runs from key i to key i + 1.
  int segment;
  float progress;
};

/// Gives `show` the value between two keys. A lone key is shown as it is, and no key shows nothing.
template <class Key, class Show>
void Blend(const std::vector<Key>& keys, int segment, float progress, Show show) {
  if (keys.empty()) return;
  const auto key = [&](size_t index) { return keys[std::min(index, keys.size() - 1)]; };
  show(progress == 1 ? key(segment + 1) : Lerp(key(segment), key(segment + 1), progress));
}

void ShowPoint(SceneObject& object, Vec2 point, CASpace space);
void ShowColor(SceneObject& object, Color color);
/// Adds a `CanvasGroup` if there is none.
void ShowAlpha(SceneObject& object, float alpha);
void ShowFillAmount(SceneObject& object, float amount);
void Disappear(SceneObject& object, DisappearType type);

/// The player itself, or a host that goes on while the player is hidden.
RoutineHost& HostFor(Component& player, bool isPlayOnDisable);

}  // namespace Keyframes
