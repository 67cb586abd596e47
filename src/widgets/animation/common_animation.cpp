/*
 * Plays keyframe animations of several kinds side by side on one object, with one routine a kind.
 * `KindOf` gathers the separate fields of a kind into a `Kind`, so that playing, resetting and
 * reading from a template share one path. `PlayKinds` starts a `Run` for each requested kind that
 * can move; `Run` waits out the delay, shows the starting key through `Init`, moves a `Playhead`
 * frame by frame and ends in `Complete`. The runs share `isPause`, `isStop`, `isLoop` and the two
 * counters that tell which kind finishes last.
 */
#include "widgets/animation/common_animation.h"

#include "engine/base/clock.h"

using namespace Keyframes;

namespace {

using Type = CommonAnimation::AnimationType;

constexpr std::array kAllTypes = {Type::Point, Type::Angle, Type::Scale,     Type::Color,
                                  Type::Alpha, Type::Size,  Type::FillAmount};
constexpr float kPauseCheckSeconds = 0.1f;
// Vector and color keys closer than this count as equal, so two sizes 0.000005 apart do not make a
// playable pair. Single floats are compared exactly.
constexpr float kSmallestDifference = 1e-5f;

bool Differ(float a, float b) { return a != b; }
template <int kLength>
bool Differ(glm::vec<kLength, float> a, glm::vec<kLength, float> b) {
  return glm::distance(a, b) >= kSmallestDifference;
}
bool Differ(Color a, Color b) { return Differ(Vec4(a.r, a.g, a.b, a.a), Vec4(b.r, b.g, b.b, b.a)); }

}  // namespace

/// The fields of one kind, whatever the type of its keys.
struct CommonAnimation::Kind {
  // A `Kind` is a short-lived view: it refers to fields of the component and must not outlive it,
  // while `keyCount` and `isPlayable` are fixed when it is built. Two keys must differ to be
  // playable, so {1, 1} is not, but {1, 1.2, 1} is. A lone key can be shown by `Init`, not played.
  template <class Key, class Show>
  Kind(bool& isOn, float& delay, float& time, EndAction& endAction, std::vector<Key>& keys, Show showKey,
       std::vector<Key> (*read)(const Value&) = FromValue<std::vector<Key>>)
      : isOn(isOn),
        delay(delay),
        time(time),
        endAction(endAction),
        keyCount(static_cast<int>(keys.size())),
        isPlayable(keyCount > 2 || (keyCount == 2 && Differ(keys[0], keys[1]))),
        show([&keys, showKey](const Playhead& at) { Blend(keys, at.segment, at.progress, showKey); }),
        setKeys([&keys, read](const Value& value) { keys = read(value); }) {}

  bool& isOn;
  float &delay, &time;
  EndAction& endAction;
  int keyCount;
  bool isPlayable;
  std::function<void(const Playhead&)> show;
  // Replaces the component's list; `keyCount` in this `Kind` keeps its old value.
  std::function<void(const Value&)> setKeys;
};

/// A kind's flag, through which a template also writes the kind's track.
template <Type kType, auto kFlag>
MemberInfo CommonAnimation::DescribeKind(std::string_view name) {
  MemberInfo member = detail::Describe<kFlag>(name, kFlag);
  member.set = [](Object& object, const Value& value) {
    auto& player = static_cast<CommonAnimation&>(object);
    const Kind kind = player.KindOf(kType);
    kind.isOn = IsTracks(value) || value.ToBool();
    // A plain flag leaves the keys, the times and the space as they were.
    if (!IsTracks(value)) return;
    const auto markup = FromValue<TrackMarkup>(value);
    kind.setKeys(markup.keys);
    kind.time = markup.time;
    kind.delay = markup.delay;
    // `TransformSelf` is also what the markup holds when no space is written, so it must not
    // overwrite a space set elsewhere.
    if (markup.space != CASpace::TransformSelf) player.caSpace = markup.space;
  };
  return member;
}

#define KIND(type, flag) DescribeKind<Type::type, &Self::flag>(#flag),
REFLECT_WITH(CommonAnimation, Component,
             (KIND(Point, point) KIND(Angle, angle) KIND(Scale, scale) KIND(Color, color) KIND(Alpha, alpha)
                  KIND(Size, size) KIND(FillAmount, fillAmount)),
             pointList, angleList, scaleList, colorList, alphaList, sizeList, fillAmountList, pointDelayTime,
             angleDelayTime, scaleDelayTime, colorDelayTime, alphaDelayTime, sizeDelayTime, fillAmountDelayTime,
             pointTime, angleTime, scaleTime, colorTime, alphaTime, sizeTime, fillAmountTime, caSpace, isLoop,
             isPingPong, isFoward, isAutoPlay, isBackInit, isPlayOnDisable, isDisappear, disType, Play, PlayPoint,
             PlayAngle, PlayScale, PlayColor, PlayAlpha, PlaySize, PlayFillAmount, Stop, Pause, Continue, Clear)
#undef KIND

CommonAnimation::Kind CommonAnimation::KindOf(AnimationType type) {
  switch (type) {
    case Type::Point:
      return Kind(point, pointDelayTime, pointTime, pointEndAction, pointList,
                  [this](Vec2 key) { ShowPoint(*Host(), key, caSpace); });
    case Type::Angle:
      return Kind(
          angle, angleDelayTime, angleTime, angleEndAction, angleList,
          [this](Vec3 key) { Host()->SetLocalEulerAngles(key); }, ReadAngles);
    case Type::Scale:
      return Kind(
          scale, scaleDelayTime, scaleTime, scaleEndAction, scaleList, [this](Vec3 key) { Host()->SetLocalScale(key); },
          ReadScales);
    case Type::Color:
      return Kind(color, colorDelayTime, colorTime, colorEndAction, colorList,
                  [this](Color key) { ShowColor(*Host(), key); });
    case Type::Alpha:
      return Kind(alpha, alphaDelayTime, alphaTime, alphaEndAction, alphaList,
                  [this](float key) { ShowAlpha(*Host(), key); });
    case Type::Size:
      return Kind(size, sizeDelayTime, sizeTime, sizeEndAction, sizeList,
                  [this](Vec2 key) { Host()->SetSizeDelta(key); });
    case Type::FillAmount:
      return Kind(fillAmount, fillAmountDelayTime, fillAmountTime, fillAmountEndAction, fillAmountList,
                  [this](float key) { ShowFillAmount(*Host(), key); });
  }
  // The enumerators start at 1, so a zero value ends up here.
  throw std::invalid_argument("no such kind of animation");
}

void CommonAnimation::OnEnable() {
  if (isAutoPlay) Play();
}

void CommonAnimation::Play() { PlayKinds({kAllTypes.begin(), kAllTypes.end()}); }

void CommonAnimation::PlayKinds(const std::vector<AnimationType>& types) {
  animationNum = currentFisishNum = 0;
  isStop = true;
  if (!IsAlive() || !IsActive()) return;
  for (const Type type : types) {
    // A skipped kind must stay out of `animationNum`, or `Complete` would wait for a finish that
    // cannot come.
    if (const Kind kind = KindOf(type); !kind.isOn || !kind.isPlayable) continue;
    ++animationNum;
    // `OnDisable` stops the player's own routines; those on the lasting host go on.
    HostFor(*this, isPlayOnDisable).StartRoutine(Run(type));
  }
}

void CommonAnimation::Init() {
  for (const Type type : kAllTypes) {
    if (KindOf(type).isOn) Init(type);
  }
  isPause = isStop = false;
}

void CommonAnimation::Init(AnimationType type) {
  const Kind kind = KindOf(type);
  // A fresh playhead stands on the first key, or on the last when `isFoward` is off: with three
  // keys that is segment 1 at progress 1, which is key 2.
  kind.show(Playhead(kind.keyCount, kind.time, isFoward));
  isPause = isStop = false;
}

void CommonAnimation::Clear() {
  for (const Type type : kAllTypes) {
    const Kind kind = KindOf(type);
    kind.isOn = false;
    kind.delay = kind.time = 0;
    kind.endAction = nullptr;
    // The list is emptied through `setKeys` because a `Kind` does not expose the type of its keys.
    kind.setKeys(Value::List());
  }
  lastEndAction = nullptr;
  isStop = isDisappear = isPause = isAutoPlay = isBackInit = isLoop = isPingPong = false;
  isFoward = true;
  disType = DisappearType::Destroy;
  caSpace = CASpace::TransformSelf;
}

Routine CommonAnimation::Run(AnimationType type) {
  // Both are read once, so a change during a run waits for the next play.
  const float delay = KindOf(type).delay, time = KindOf(type).time;
  if (delay != 0) co_await WaitRealSeconds(delay);
  Init(type);

  const Kind kind = KindOf(type);
  bool isForward = isFoward;
  for (Playhead playhead(kind.keyCount, time, isForward); !isStop;) {
    const float seconds = Clock::DeltaTime();
    co_await EndOfFrame{};
    // The frame's time is dropped, so the playhead stays put. The flag is polled at intervals, and
    // `Continue` can take hold up to 0.1 seconds late.
    if (isPause) {
      co_await WaitRealSeconds(kPauseCheckSeconds);
      continue;
    }
    playhead.Advance(seconds, isForward);
    kind.show(playhead);
    if (!playhead.FinishSegment(isForward)) continue;
    // Returns past the final `Init`, so the object keeps its last key unless `isBackInit` is set.
    if (!isLoop) co_return Complete(type);

    // Only the local direction turns; `isFoward` still decides the key that `Init` shows. After a
    // forward pass over three keys, the new playhead begins at segment 1, progress 1, just where
    // the old one ended.
    if (isPingPong) isForward = !isForward;
    playhead = Playhead(kind.keyCount, time, isForward);
    if (delay != 0) co_await WaitRealSeconds(delay);
  }
  Init(type);
}

void CommonAnimation::Complete(AnimationType type) {
  KindOf(type).endAction.Invoke();
  // The end action may have destroyed the player.
  if (!IsAlive()) return;
  ++currentFisishNum;
  if (isBackInit) Init(type);
  // With three kinds started, the first two to finish return here and the third goes on to
  // `lastEndAction`.
  if (currentFisishNum != animationNum) return;
  lastEndAction.Invoke();
  if (isDisappear && IsAlive()) Disappear(*Host(), disType);
}
