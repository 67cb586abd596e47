// The tweens that move, turn and scale an object.

#include <algorithm>
#include <cmath>
#include <glm/gtx/spline.hpp>

#include "engine/base/random.h"
#include "engine/tween/tween.h"

namespace {

// Pairs a getter and a setter of `SceneObject`, so that one kind of course can drive many
// properties. `T` is deduced from the two member pointers, and both must agree on it.
template <class T>
struct Property {
  T (SceneObject::*get)() const;
  void (SceneObject::*set)(T);
};

constexpr Property kWorld{&SceneObject::Position, &SceneObject::SetPosition};
constexpr Property kLocal{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr Property kAnchored{&SceneObject::AnchoredPosition, &SceneObject::SetAnchoredPosition};
constexpr Property kSizeDelta{&SceneObject::SizeDelta, &SceneObject::SetSizeDelta};
constexpr Property kScale{&SceneObject::LocalScale, &SceneObject::SetLocalScale};
constexpr Property kAngles{&SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles};
constexpr Property kRotation{&SceneObject::Rotation, &SceneObject::SetRotation};

constexpr int kX = 0, kY = 1;
constexpr float kFullTurn = 360;

/// Drives a property along a course: `plot` gets the starting value and gives the value at each share of the way.
template <class T, class Plot>
Tween Follow(const TweenTarget& target, Property<T> property, float seconds, Plot plot) {
  SceneObject* const object = target.Host().Get();  // The tween is not stepped once it is gone.
  // The course is plotted inside this function, not when the tween is described, so the starting
  // value is the one the property has when the function runs.
  return Tween::Make(object, seconds, [=]() -> Tween::Apply {
    return [=, course = plot((object->*property.get)())](float share) { (object->*property.set)(course(share)); };
  });
}

template <class T>
Tween Straight(const TweenTarget& target, Property<T> property, T to, float seconds) {
  // At a share of exactly 1 the course gives `to` itself, so rounding in `Lerp` cannot leave the
  // object slightly off its target.
  return Follow(target, property, seconds,
                [to](T from) { return [=](float share) { return share == 1 ? to : Lerp(from, to, share); }; });
}

/// Leaves the other axes to whoever else moves them.
template <class T>
Tween AlongAxis(const TweenTarget& target, Property<T> property, int axis, float to, float seconds) {
  SceneObject* const object = target.Host().Get();
  const auto set = [=](float part) {
    // Reads the whole value afresh at each step and replaces one component. With x at 3, a step of
    // `MoveY` to 5 writes (3, 5), and a tween on x can run beside it.
    T whole = (object->*property.get)();
    whole[axis] = part;
    (object->*property.set)(whole);
  };
  return Tween::To(object, [=] { return (object->*property.get)()[axis]; }, set, to, seconds);
}

Tween Arcs(const TweenTarget& target, Property<Vec2> property, Vec2 to, float height, int jumps, float seconds) {
  return Follow(target, property, seconds, [=](Vec2 from) {
    return [=](float share) {
      const float phase = glm::fract(Clamp01(share) * static_cast<float>(std::max(jumps, 1)));
      return Lerp(from, to, share) + Vec2(0, 4 * height * phase * (1 - phase));
    };
  });
}

/// A line through points that is walked by distance.
class Polyline {
 public:
  // Needs at least one corner. `distances[i]` is the length walked from the start to `points[i]`,
  // so both lists have the same size.
  explicit Polyline(std::vector<Vec2> corners) : points(std::move(corners)) {
    for (size_t i = 1; i < points.size(); ++i)
      distances.push_back(distances.back() + glm::distance(points[i - 1], points[i]));
  }

  // For corners (0,0), (3,0), (3,1) the distances are 0, 3, 4. A share of 0.5 is distance 2, which
  // lies two thirds along the first span, at (2,0). `upper_bound` steps past equal distances, so
  // the span found has a length above zero even where corners coincide. At the full distance it
  // finds no next corner, and the last one is given.
  Vec2 operator()(float share) const {
    const float distance = Clamp01(share) * distances.back();
    const size_t next = std::ranges::upper_bound(distances, distance) - distances.begin();
    if (next == points.size()) return points.back();
    return Lerp(points[next - 1], points[next], InverseLerp(distances[next - 1], distances[next], distance));
  }

 private:
  std::vector<Vec2> points;
  std::vector<float> distances{0};
};

// Samples a curve that passes through every point. The index is clamped, so the first and last
// points stand in for the neighbours they lack. Each span stops one step short of its end, where
// the next begins, and the final point is added once: three points give 2 * 16 + 1 = 33. The list
// must not be empty.
std::vector<Vec2> Smoothed(const std::vector<Vec2>& points) {
  constexpr int kStepsPerSpan = 16;
  const int last = static_cast<int>(points.size()) - 1;
  const auto at = [&](int index) { return points[std::clamp(index, 0, last)]; };
  std::vector<Vec2> smooth;
  for (int i = 0; i < last; ++i) {
    for (float step = 0; step < kStepsPerSpan; ++step)
      smooth.push_back(glm::catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), step / kStepsPerSpan));
  }
  smooth.push_back(points.back());
  return smooth;
}

Tween Through(const TweenTarget& target, Property<Vec2> property, std::vector<Vec2> points, float seconds,
              PathType type) {
  return Follow(target, property, seconds, [points = std::move(points), type](Vec2 from) {
    std::vector<Vec2> all = points;
    // The path begins where the object is, unless its first point is already there. This also
    // keeps the list from being empty: without points the object stays where it is.
    if (all.empty() || all.front() != from) all.insert(all.begin(), from);
    return Polyline(type == PathType::CatmullRom ? Smoothed(all) : all);
  });
}

/// Swings to one offset after another and then home. `offsetOf` gets the swing's number and the share of time left.
template <class T, class OffsetOf>
Tween Swings(const TweenTarget& target, Property<T> property, float seconds, int vibrato, OffsetOf offsetOf) {
  // `vibrato` is swings per second: 10 over half a second gives 5. The offsets then number `count`
  // + 1, with zero at both ends, and the four between get 1, 0.8, 0.6 and 0.4 as the share left.
  const int count = std::max(2, FloorToInt(static_cast<float>(vibrato) * seconds));
  std::vector<T> offsets{T(0)};
  for (int swing = 0; swing + 1 < count; ++swing)
    offsets.push_back(offsetOf(swing, 1 - static_cast<float>(swing) / static_cast<float>(count)));
  offsets.push_back(T(0));

  const auto plot = [=](T home) {
    return [=](float share) {
      const float place = Clamp01(share) * static_cast<float>(count);
      // At a share of 1 `place` equals `count`, and without the limit `swing + 1` would read past
      // the last offset. With it, the last swing ends at its full length, which is home.
      const int swing = std::min(static_cast<int>(place), count - 1);
      return home + Lerp(offsets[swing], offsets[swing + 1], Eased(Ease::OutQuad, place - static_cast<float>(swing)));
    };
  };
  // Each swing is eased by itself, so an ease over the whole would make the swings uneven in time.
  return Follow(target, property, seconds, plot).Ease(Ease::Linear);
}

// Even swings go out along the punch and odd ones go back by the share `elasticity`. A punch of 10
// with five swings and elasticity 0.5 gives 10, -4, 6, -2 and then home. Capturing by reference
// works because `Swings` calls this before it returns.
template <class T>
Tween Punched(const TweenTarget& target, Property<T> property, T punch, float seconds, int vibrato, float elasticity) {
  return Swings(target, property, seconds, vibrato,
                [&](int swing, float left) { return punch * left * (swing % 2 == 0 ? 1 : -Clamp01(elasticity)); });
}

}  // namespace

Tween Tween::Move(const TweenTarget& target, Vec2 to, float seconds) { return Straight(target, kWorld, to, seconds); }
Tween Tween::MoveY(const TweenTarget& target, float to, float seconds) {
  return AlongAxis(target, kWorld, kY, to, seconds);
}
Tween Tween::MoveLocal(const TweenTarget& target, Vec2 to, float seconds) {
  return Straight(target, kLocal, to, seconds);
}
Tween Tween::MoveLocalX(const TweenTarget& target, float to, float seconds) {
  return AlongAxis(target, kLocal, kX, to, seconds);
}
Tween Tween::MoveAnchored(const TweenTarget& target, Vec2 to, float seconds) {
  return Straight(target, kAnchored, to, seconds);
}
Tween Tween::MoveAnchoredX(const TweenTarget& target, float to, float seconds) {
  return AlongAxis(target, kAnchored, kX, to, seconds);
}
Tween Tween::MoveAnchoredY(const TweenTarget& target, float to, float seconds) {
  return AlongAxis(target, kAnchored, kY, to, seconds);
}

Tween Tween::Jump(const TweenTarget& target, Vec2 to, float height, int jumps, float seconds) {
  return Arcs(target, kWorld, to, height, jumps, seconds);
}
Tween Tween::JumpLocal(const TweenTarget& target, Vec2 to, float height, int jumps, float seconds) {
  return Arcs(target, kLocal, to, height, jumps, seconds);
}
Tween Tween::Path(const TweenTarget& target, std::vector<Vec2> points, float seconds, PathType type) {
  return Through(target, kWorld, std::move(points), seconds, type);
}
Tween Tween::PathLocal(const TweenTarget& target, std::vector<Vec2> points, float seconds, PathType type) {
  return Through(target, kLocal, std::move(points), seconds, type);
}

Tween Tween::Punch(const TweenTarget& target, Vec2 punch, float seconds, int vibrato, float elasticity) {
  return Punched(target, kAnchored, punch, seconds, vibrato, elasticity);
}
Tween Tween::PunchScale(const TweenTarget& target, float punch, float seconds, int vibrato, float elasticity) {
  // The zero leaves the z scale as it is.
  return Punched(target, kScale, Vec3(punch, punch, 0), seconds, vibrato, elasticity);
}
Tween Tween::Shake(const TweenTarget& target, Vec2 strength, float seconds, int vibrato, float randomness,
                   bool fadesOut) {
  // Each swing turns half a circle from the last, give or take `randomness` degrees, so with none
  // it goes back and forth on one line. The headings are drawn during this call, not while the
  // tween runs.
  float heading = Random::Shared().Range(0.f, kFullTurn);
  return Swings(target, kAnchored, seconds, vibrato, [&](int, float left) {
    heading += kFullTurn / 2 + Random::Shared().Range(-randomness, randomness);
    return strength * Vec2(std::cos(glm::radians(heading)), std::sin(glm::radians(heading))) * (fadesOut ? left : 1);
  });
}

Tween Tween::Scale(const TweenTarget& target, Vec3 to, float seconds) { return Straight(target, kScale, to, seconds); }
Tween Tween::ScaleY(const TweenTarget& target, float to, float seconds) {
  return AlongAxis(target, kScale, kY, to, seconds);
}
Tween Tween::SizeDelta(const TweenTarget& target, Vec2 to, float seconds) {
  return Straight(target, kSizeDelta, to, seconds);
}

// Goes through the plain numbers: from 10 to 350 it turns by way of 180, not the short way round.
Tween Tween::Rotate(const TweenTarget& target, float degrees, float seconds) {
  return Straight(target, kRotation, degrees, seconds);
}
Tween Tween::Rotate(const TweenTarget& target, Vec3 degrees, float seconds) {
  return Straight(target, kAngles, degrees, seconds);
}
