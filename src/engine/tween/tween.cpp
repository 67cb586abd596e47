/*
 * Runs tweens and sequences from one list of shared states, to which the handles only point.
 * `Tweens::Update` adds the frame's time to each running tween and calls `Seek`, which finds the
 * pass, fires callbacks and has `Show` apply the eased share. A sequence is a tween whose share
 * becomes a time on its own line, at which it seeks its parts in turn. Parts are therefore driven
 * by their sequence and not by the list. Callbacks may change tweens, parts and the list in
 * mid-step, which explains many of the copies and repeated checks for death.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>
#include <stdexcept>

#include "engine/base/clock.h"
#include "engine/base/service.h"

namespace {

// Frame times are floats, so sixty of them may fall a hair short of a second.
constexpr double kTimeTolerance = 1e-5;
constexpr double kBeforeStart = -1;

}  // namespace

struct Tween::State {
  struct Part {
    double start;
    std::shared_ptr<State> tween;
  };

  Owner target, secondOwner;
  std::string id;
  double duration = 0, delay = 0;
  AnimationCurve curve = ::Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool isRealTime = false;
  std::function<Apply()> begin;
  Action onStart, onUpdate, onComplete;

  // A sequence's parts, in the order of their starts.
  std::vector<Part> parts;
  double lastAppendedAt = 0;
  bool isPart = false;

  Apply apply;
  double elapsed = 0, shownTime = 0;
  int64_t shownPass = 0;
  // `isBegun` stays set for good, so `onStart` and `begin` run once even in a loop. `isEntered`
  // and `isAtEnd` are cleared when the tween is sought back, so a part can play and complete again
  // in each pass.
  bool isBegun = false, isEntered = false, isAtEnd = false, isPaused = false, isKilled = false;

  // An empty second owner means that none was given, which must not count as one that has gone.
  bool IsDead() const { return isKilled || !target || (!secondOwner.IsEmpty() && !secondOwner); }
  bool IsOver() const { return isAtEnd || IsDead(); }
  // With a delay of 0.5, a duration of 1 and 3 loops this is 3.5. An endless tween never reaches
  // its infinite length.
  double Length() const { return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops; }

  /// Shows it as it is `time` after its start. A looping sequence also takes its parts backwards.
  void Seek(double time) {
    const bool reachesEnd = time >= Length() - kTimeTolerance;
    // Seeking the end again does nothing, so `onComplete` does not repeat while a sequence runs on
    // past this part.
    if (IsDead() || (isAtEnd && reachesEnd)) return;
    isAtEnd = reachesEnd;
    time -= delay;
    if (time < -kTimeTolerance) return Rewind();

    isEntered = true;
    if (!std::exchange(isBegun, true)) {
      Notify(onStart);
      if (begin && !IsDead()) apply = begin();
    }
    // The end belongs to the last pass: two loops of 1 second at time 2 give pass 1 at its full
    // share, not the start of a pass 2. A zero duration must not be divided by.
    const int64_t pass = reachesEnd ? loops - 1 : duration > 0 ? static_cast<int64_t>(time / duration) : 0;
    // Must come before `shownPass` changes, because `Show` takes the old pass's direction from it.
    if (pass > shownPass) FinishPass();
    shownPass = pass;
    Show(reachesEnd || duration <= 0 ? 1 : time / duration - static_cast<double>(pass));
    Notify(onUpdate);
    if (reachesEnd) Notify(onComplete);
  }

 private:
  void Notify(const Action& action) const {
    // The copy keeps the function alive if the callback sets another in its place.
    if (action && !IsDead()) Guard("tween", Action(action));
  }

  void Rewind() {
    if (!std::exchange(isEntered, false)) return;
    shownPass = 0;
    if (apply) apply(curve.Evaluate(0));
    SeekParts(kBeforeStart);
  }

  /// Lets the parts end, with their callbacks, before the next pass begins.
  void FinishPass() {
    if (parts.empty()) return;
    Show(1);
    // Sent back before their start, the parts can play again. A yoyo leaves them at their end,
    // since its next pass runs backwards from there.
    if (loopType == LoopType::Restart) SeekParts(kBeforeStart);
  }

  void Show(double shareOfPass) {
    if (IsDead()) return;
    const bool isBackwards = loopType == LoopType::Yoyo && shownPass % 2 == 1;
    // A quarter of the way through pass 1, a yoyo evaluates the curve at 0.75.
    const float share = curve.Evaluate(static_cast<float>(isBackwards ? 1 - shareOfPass : shareOfPass));
    if (apply) apply(share);
    SeekParts(share * duration);
  }

  void SeekParts(double time) {
    // Going back, later parts are sought first, so where two change the same thing the earlier one
    // has the last word.
    const bool isBackwards = time < std::exchange(shownTime, time);
    for (size_t i = 0, count = parts.size(); i < count && !IsDead(); ++i) {
      // Copied, with the count fixed above, because a callback may insert parts and move the
      // vector's storage.
      const Part part = parts[isBackwards ? count - 1 - i : i];
      part.tween->Seek(time - part.start);
    }
  }
};

namespace {

struct RunningTweens {
  std::vector<std::shared_ptr<Tween::State>> list;
};

}  // namespace

void Tweens::Update() {
  auto& list = Service<RunningTweens>().list;
  // Tweens that callbacks start meanwhile have their first step in the next frame.
  for (size_t i = 0, count = list.size(); i < count; ++i) {
    // This reference outlasts a callback that adds tweens: the list may move its pointers, but not
    // the states they own.
    Tween::State& tween = *list[i];
    if (tween.isPart || tween.isPaused || tween.IsOver()) continue;
    tween.elapsed += tween.isRealTime ? Clock::RealDeltaTime() : Clock::DeltaTime();
    // A tween whose step fails is killed, so it does not fail again in each frame.
    if (!Guard("tween", [&] { tween.Seek(tween.elapsed); })) tween.isKilled = true;
  }
  // `Make` lists every tween, so those that became parts since are dropped here; their sequence
  // keeps them alive.
  std::erase_if(list, [](const auto& tween) { return tween->isPart || tween->IsOver(); });
  // A tween in its delay changes nothing yet, but must not be slept through.
  if (std::ranges::any_of(list, [](const auto& tween) { return !tween->isPaused; })) Clock::WakeWithin(0);
}

Ref<SceneObject> TweenTarget::Host() const {
  const auto component = target.As<Component>();
  return component ? component->Host() : target.As<SceneObject>();
}

Tween Tween::Make(const TweenTarget& owner, float seconds, std::function<Apply()> begin) {
  const auto state = std::make_shared<State>();
  state->target = owner.Get();
  state->duration = seconds > 0 ? seconds : 0;
  state->begin = std::move(begin);
  Service<RunningTweens>().list.push_back(state);
  return Tween(state);
}

TweenSequence Tween::Sequence(const TweenTarget& owner) {
  // The default easing would bend the time line on which the parts lie. The duration starts at 0
  // and grows with `Insert`.
  return TweenSequence(Make(owner, 0, nullptr).Ease(::Ease::Linear));
}

// Searches

TweenGroup Tween::Where(const std::function<bool(const State&)>& isWanted) {
  std::vector<Tween> found;
  for (const auto& state : Service<RunningTweens>().list) {
    if (!state->isPart && !state->IsOver() && isWanted(*state)) found.push_back(Tween(state));
  }
  return TweenGroup(std::move(found));
}

TweenGroup Tween::All() {
  return Where([](const State&) { return true; });
}

TweenGroup Tween::WithId(std::string_view id) {
  return Where([&](const State& state) { return state.id == id; });
}

TweenGroup Tween::Of(const TweenTarget& target) {
  return Where([&](const State& state) {
    return target.Get() && (state.target == target.Get() || TweenTarget(state.target).Host() == target.Get());
  });
}

TweenGroup Tween::Under(const TweenTarget& root) {
  return Where([top = root.Host()](const State& state) {
    const Ref<SceneObject> host = TweenTarget(state.target).Host();
    return top && host && host->IsInside(top);
  });
}

bool TweenGroup::IsOver() const { return std::ranges::all_of(tweens, &Tween::IsOver); }

void TweenGroup::ForEach(void (Tween::*action)() const) const {
  for (const Tween& tween : tweens) (tween.*action)();
}

// Settings and control

template <class T>
Tween Tween::With(T State::* field, std::type_identity_t<T> value) const {
  // The handles share one state, so a setting made through any copy holds for all. An empty handle
  // ignores it.
  if (state) (*state).*field = std::move(value);
  return *this;
}

Tween Tween::Ease(AnimationCurve curve) const { return With(&State::curve, std::move(curve)); }
Tween Tween::Delay(float seconds) const { return With(&State::delay, std::max(seconds, 0.f)); }
Tween Tween::RealTime() const { return With(&State::isRealTime, true); }
Tween Tween::Id(std::string id) const { return With(&State::id, std::move(id)); }
Tween Tween::OwnedBy(const Owner& owner) const { return With(&State::secondOwner, owner); }
Tween Tween::OnStart(Action action) const { return With(&State::onStart, std::move(action)); }
Tween Tween::OnUpdate(Action action) const { return With(&State::onUpdate, std::move(action)); }
Tween Tween::OnComplete(Action action) const { return With(&State::onComplete, std::move(action)); }
Tween Tween::Loops(int count, LoopType type) const {
  // No passes becomes one, and any count below 0 means forever, as `Length` reads it.
  return With(&State::loops, count == 0 ? 1 : count).With(&State::loopType, type);
}

void Tween::Pause() const { With(&State::isPaused, true); }
void Tween::Resume() const { With(&State::isPaused, false); }
void Tween::Kill() const { With(&State::isKilled, true); }

void Tween::Complete() const {
  if (IsOver()) return;
  if (state->loops < 0) return Kill();
  // A callback may reassign this handle.
  const auto kept = state;
  // Works on a paused or delayed tween too, and `Seek` first runs `begin` if that has not
  // happened.
  kept->Seek(kept->Length());
}

bool Tween::IsPlaying() const { return !IsOver() && !state->isPaused; }
bool Tween::IsOver() const { return !state || state->IsOver(); }

// Sequences

TweenSequence TweenSequence::Insert(float atSeconds, const Tween& tween) const {
  if (!state || !tween.state) return *this;
  if (tween.state->loops < 0) throw std::invalid_argument("a sequence cannot hold a tween that loops forever");
  tween.state->isPart = true;
  // `upper_bound` puts a part behind those with the same start, so they run in the order they were
  // added.
  state->parts.insert(std::ranges::upper_bound(state->parts, atSeconds, {}, &State::Part::start),
                      {atSeconds, tween.state});
  // The part's length is read only now, so a delay or loops set on it later would not lengthen the
  // sequence. Inserted at 0.5, with a delay of 0.2 and two loops of 0.3, it ends at 1.3.
  state->duration = std::max(state->duration, atSeconds + tween.state->Length());
  return *this;
}

TweenSequence TweenSequence::Append(const Tween& tween) const {
  // `Join` starts parts here: after appending 1 second and joining 0.5, the next append starts at
  // 1.
  if (state) state->lastAppendedAt = state->duration;
  return Join(tween);
}

TweenSequence TweenSequence::Join(const Tween& tween) const {
  return state ? Insert(static_cast<float>(state->lastAppendedAt), tween) : *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const { return Append(Interval(seconds)); }
TweenSequence TweenSequence::AppendCallback(Action action) const {
  // A callback is a tween without length: it completes in the first step that reaches its start.
  // Passing it backwards only rewinds it.
  return Append(Interval(0).OnComplete(std::move(action)));
}
TweenSequence TweenSequence::InsertCallback(float atSeconds, Action action) const {
  return Insert(atSeconds, Interval(0).OnComplete(std::move(action)));
}

Tween TweenSequence::Interval(float seconds) const { return state ? Make(state->target, seconds, nullptr) : Tween(); }
