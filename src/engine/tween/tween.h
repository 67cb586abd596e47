#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/tween/animation_curve.h"

enum class LoopType { Restart, Yoyo };
enum class PathType { Linear, CatmullRom };

/// What a tween changes: a scene object, or a component, which stands for its object where that is what moves.
class TweenTarget {
 public:
  TweenTarget(const RefBase& target) : target(target) {}
  TweenTarget(Object* target) : target(target) {}

  const Owner& Get() const { return target; }
  /// Empty for something that is not in the scene, or is gone.
  Ref<SceneObject> Host() const;

 private:
  Owner target;
};

class TweenGroup;
class TweenSequence;

/// A change over time, and a shared handle to it that may be dropped.
///
///     Tween::Move(card, slot->Position(), 0.3f).Ease(Ease::OutBack).OnComplete([this] { Check(); });
///     co_await Tween::Scale(star, 0, 0.2f);
///
/// It runs in scaled time with `Ease::OutQuad`, also while its target is hidden, and reads its starting value at its
/// first step, after any delay. It dies with its target; if its callbacks use something that may go sooner, say so
/// with `OwnedBy`. Every call is safe on an empty or ended handle.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;

  // Positions: in the world, in the parent, or from the anchors.
  static Tween Move(const TweenTarget& target, Vec2 to, float seconds);
  static Tween MoveY(const TweenTarget& target, float to, float seconds);
  static Tween MoveLocal(const TweenTarget& target, Vec2 to, float seconds);
  static Tween MoveLocalX(const TweenTarget& target, float to, float seconds);
  static Tween MoveAnchored(const TweenTarget& target, Vec2 to, float seconds);
  static Tween MoveAnchoredX(const TweenTarget& target, float to, float seconds);
  static Tween MoveAnchoredY(const TweenTarget& target, float to, float seconds);
  /// Goes to `to` in `jumps` arcs that are `height` high.
  static Tween Jump(const TweenTarget& target, Vec2 to, float height, int jumps, float seconds);
  static Tween JumpLocal(const TweenTarget& target, Vec2 to, float height, int jumps, float seconds);
  /// From where it is through the points, at an even speed before easing.
  static Tween Path(const TweenTarget& target, std::vector<Vec2> points, float seconds,
                    PathType type = PathType::Linear);
  static Tween PathLocal(const TweenTarget& target, std::vector<Vec2> points, float seconds,
                         PathType type = PathType::Linear);

  // These come back to where they began. `vibrato` is in swings a second.

  /// Swings out by `punch`, and back past the start by the share `elasticity` of it, ever less.
  static Tween Punch(const TweenTarget& target, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
  static Tween PunchScale(const TweenTarget& target, float punch, float seconds, int vibrato = 10,
                          float elasticity = 1);
  /// Each swing goes opposite to the last, give or take `randomness` degrees.
  static Tween Shake(const TweenTarget& target, Vec2 strength, float seconds, int vibrato = 10, float randomness = 90,
                     bool fadesOut = true);

  static Tween Scale(const TweenTarget& target, float to, float seconds) { return Scale(target, Vec3(to), seconds); }
  static Tween Scale(const TweenTarget& target, Vec3 to, float seconds);
  static Tween ScaleY(const TweenTarget& target, float to, float seconds);
  static Tween SizeDelta(const TweenTarget& target, Vec2 to, float seconds);
  /// To these local angles as they are written, so 720 is two turns from 0. One number is the angle about z.
  static Tween Rotate(const TweenTarget& target, float degrees, float seconds);
  static Tween Rotate(const TweenTarget& target, Vec3 degrees, float seconds);

  /// A graphic's own alpha; for anything else, that of its object's `CanvasGroup`, which is added if need be.
  static Tween Fade(const TweenTarget& target, float alpha, float seconds);
  /// The colour of a graphic, or of an object's first one.
  static Tween Tint(const TweenTarget& target, Color to, float seconds);
  /// The fill amount of an image, or of an object's first one.
  static Tween Fill(const TweenTarget& target, float amount, float seconds);

  /// Any number, vector or colour: `Tween::Value(this, 0.f, score, 1, [this](float shown) { ... })`.
  template <class T, class Setter>
  static Tween Value(const TweenTarget& owner, T from, std::type_identity_t<T> to, float seconds, Setter set) {
    return To(owner, [from] { return from; }, std::move(set), to, seconds);
  }
  /// Likewise, from whatever `get` gives when it starts.
  template <class Getter, class Setter>
  static Tween To(const TweenTarget& owner, Getter get, Setter set, std::invoke_result_t<Getter> to, float seconds) {
    return Make(owner, seconds,
                [=]() -> Apply { return [set, from = get(), to](float share) { set(Lerp(from, to, share)); }; });
  }

  static TweenSequence Sequence(const TweenTarget& owner);

  // Tweens that have not ended, such as `Tween::Of(card).Kill()`. A sequence counts as one tween, of its owner.
  static TweenGroup All();
  static TweenGroup WithId(std::string_view id);
  /// An object's tweens include those of its components.
  static TweenGroup Of(const TweenTarget& target);
  /// Those of an object and of everything below it.
  static TweenGroup Under(const TweenTarget& root);

  // Settings, for the frame in which it is made. Set delay and loops before adding it to a sequence.
  Tween Ease(AnimationCurve curve) const;
  Tween Ease(::Ease ease, float overshoot) const { return Ease(AnimationCurve(ease, overshoot)); }
  Tween Delay(float seconds) const;
  /// `count` passes in all, or `kForever`.
  Tween Loops(int count, LoopType type = LoopType::Restart) const;
  Tween RealTime() const;
  Tween Id(std::string id) const;
  /// Makes it die with `owner` too.
  Tween OwnedBy(const Owner& owner) const;
  Tween OnStart(Action action) const;
  /// After each step has been shown.
  Tween OnUpdate(Action action) const;
  Tween OnComplete(Action action) const;

  void Pause() const;
  void Resume() const;
  /// Ends it where it is, with no callback.
  void Kill() const;
  /// Jumps to the end, callbacks and all. One that loops forever is killed.
  void Complete() const;

  bool IsPlaying() const;
  /// Completed or killed. This is what `co_await` waits for.
  bool IsOver() const;

  struct State;
  /// Shows the change at an eased share of the way.
  using Apply = std::function<void(float)>;
  /// What every kind is built on. `begin` runs at the first step and reads the starting value.
  static Tween Make(const TweenTarget& owner, float seconds, std::function<Apply()> begin);

 private:
  friend TweenSequence;

  explicit Tween(std::shared_ptr<State> state) : state(std::move(state)) {}
  template <class T>
  Tween With(T State::* field, std::type_identity_t<T> value) const;
  static TweenGroup Where(const std::function<bool(const State&)>& isWanted);

  std::shared_ptr<State> state;
};

/// Tweens and callbacks on one time line. Add them first, then make the settings, which are the whole sequence's.
class TweenSequence : public Tween {
 public:
  TweenSequence() = default;

  /// After everything so far.
  TweenSequence Append(const Tween& tween) const;
  /// Together with what was appended last.
  TweenSequence Join(const Tween& tween) const;
  TweenSequence Insert(float atSeconds, const Tween& tween) const;
  TweenSequence AppendInterval(float seconds) const;
  TweenSequence AppendCallback(Action action) const;
  TweenSequence InsertCallback(float atSeconds, Action action) const;

 private:
  friend Tween;

  explicit TweenSequence(const Tween& tween) : Tween(tween) {}
  Tween Interval(float seconds) const;
};

/// The tweens that matched a search.
class TweenGroup {
 public:
  explicit TweenGroup(std::vector<Tween> tweens) : tweens(std::move(tweens)) {}

  void Pause() const { ForEach(&Tween::Pause); }
  void Resume() const { ForEach(&Tween::Resume); }
  void Kill() const { ForEach(&Tween::Kill); }
  void Complete() const { ForEach(&Tween::Complete); }
  /// True once all of them are, so a group can be awaited.
  bool IsOver() const;

 private:
  void ForEach(void (Tween::*action)() const) const;

  std::vector<Tween> tweens;
};

/// The engine's side.
namespace Tweens {
void Update();
}  // namespace Tweens
