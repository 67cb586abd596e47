/*
 * Plays lists of tracks as chains, one chain for each kind that is started. `StartChain` copies
 * the track pointers, picks the order and the host, and starts `PlayTrack`, which plays a single
 * track and then starts a new routine for the next one, until `FinishChain` closes the chain.
 * `currentPlayingCount` holds the tracks in progress on all hosts and `selfHostedCount` the part
 * that runs on the player itself. `stopCount` tells a routine whether `Stop` was called since it
 * began.
 */
#include "widgets/animation/common_animation_new.h"

#include <algorithm>

#include "engine/base/clock.h"

namespace {

/// A kind's flag, through which a template also writes the kind's tracks.
template <auto kFlag, auto kList>
MemberInfo DescribeKind(std::string_view name) {
  MemberInfo member = detail::Describe<kFlag>(name, kFlag);
  member.set = [](Object& object, const Value& value) {
    auto& player = static_cast<CommonAnimationNew&>(object);
    // A plain flag switches the kind and keeps its tracks.
    player.*kFlag = Keyframes::IsTracks(value) || value.ToBool();
    if (Keyframes::IsTracks(value)) player.*kList = FromValue<std::decay_t<decltype(player.*kList)>>(value);
  };
  return member;
}

// Replaces the track at `index`, or appends if the list is shorter: with two tracks, 1 replaces
// the second and 5 adds a third. A negative index makes `at` throw. A chain that already holds the
// replaced track keeps playing it.
template <class Track>
std::shared_ptr<Track> PutTrack(CommonAnimationNew::Tracks<Track>& list, int index, bool foward) {
  const auto track = std::make_shared<Track>();
  track->foward = foward;
  (index < std::ssize(list) ? list.at(index) : list.emplace_back()) = track;
  return track;
}

}  // namespace

#define KIND(flag) DescribeKind<&Self::flag, &Self::flag##AnimationList>(#flag),
REFLECT_WITH(CommonAnimationNew, Component, (VELORIN_EACH(KIND, point, angle, scale, color, alpha, size, fillAmount)),
             isLoop, isPingPong, isFoward, isBackInit, isAutoPlay, isPlayOnDisable, isDisappear, disType,
             pointAnimationList, angleAnimationList, scaleAnimationList, colorAnimationList, alphaAnimationList,
             sizeAnimationList, fillAmountAnimationList, PlayAll, PlayPoint, PlayAngle, PlayScale, PlayColor, PlayAlpha,
             PlaySize, PlayFillAmount, Pause, Continue, Stop, Clear)
#undef KIND

template <class Action>
void CommonAnimationNew::ForEachKind(Action action) {
  action(point, pointAnimationList);
  action(angle, angleAnimationList);
  action(scale, scaleAnimationList);
  action(color, colorAnimationList);
  action(alpha, alphaAnimationList);
  action(size, sizeAnimationList);
  action(fillAmount, fillAmountAnimationList);
}

template <class Track>
Ref<CommonAnimationNew> CommonAnimationNew::Play(bool isOn, const Tracks<Track>& list, int index) {
  // An index past the end throws, but not while the kind is off.
  if (isOn && index >= 0) StartChain({list.at(index)});
  // The chain gets its own vector of shared pointers, so later changes to the list do not reach
  // it.
  if (isOn && index < 0) StartChain(Tracks<CommonAnimationBase>(list.begin(), list.end()));
  return this;
}

void CommonAnimationNew::PlayAll() {
  ForEachKind([this](bool isOn, const auto& list) { Play(isOn, list, kWholeList); });
}

Ref<CommonAnimationNew> CommonAnimationNew::PlayPoint(int index) { return Play(point, pointAnimationList, index); }
Ref<CommonAnimationNew> CommonAnimationNew::PlayAngle(int index) { return Play(angle, angleAnimationList, index); }
Ref<CommonAnimationNew> CommonAnimationNew::PlayScale(int index) { return Play(scale, scaleAnimationList, index); }
Ref<CommonAnimationNew> CommonAnimationNew::PlayColor(int index) { return Play(color, colorAnimationList, index); }
Ref<CommonAnimationNew> CommonAnimationNew::PlayAlpha(int index) { return Play(alpha, alphaAnimationList, index); }
Ref<CommonAnimationNew> CommonAnimationNew::PlaySize(int index) { return Play(size, sizeAnimationList, index); }
Ref<CommonAnimationNew> CommonAnimationNew::PlayFillAmount(int index) {
  return Play(fillAmount, fillAmountAnimationList, index);
}

std::shared_ptr<CommonAnimationPoint> CommonAnimationNew::CreatePointAnimation(Vec2 startPoint,
                                                                               CommonAnimationPoint::CASpace caSpace,
                                                                               bool foward, int index) {
  // Without the flag, `PlayPoint` would ignore the new track.
  point = true;
  const auto track = PutTrack(pointAnimationList, index, foward);
  track->caSpace = caSpace;
  track->pointList = {startPoint};
  return track;
}

std::shared_ptr<CommonAnimationScale> CommonAnimationNew::CreateScaleAnimation(Vec3 startScale, bool foward,
                                                                               int index) {
  scale = true;
  const auto track = PutTrack(scaleAnimationList, index, foward);
  track->scaleList = {startScale};
  return track;
}

void CommonAnimationNew::Stop() {
  isStop = true;
  // The next track to start lowers `isStop` again, but a changed count stays changed, so a routine
  // that wakes late still learns that it was stopped.
  ++stopCount;
  // Stopped routines leave without calling `Count`, so their share is removed here.
  currentPlayingCount = selfHostedCount = 0;
}

void CommonAnimationNew::Clear() {
  // Chains in progress hold their own pointers and play on, though with `isLoop` off they do not
  // repeat.
  ForEachKind([](bool, auto& list) { list.clear(); });
  isPause = isStop = isLoop = isPingPong = isBackInit = isAutoPlay = isPlayOnDisable = isDisappear = false;
  isFoward = true;
  disType = DisappearType::Destroy;
  lastEndAction = nullptr;
}

void CommonAnimationNew::OnEnable() {
  // Chains on the lasting host have outlived the hiding and must not be started twice.
  if (isPlayOnDisable && IsPlaying()) return;
  if (isAutoPlay) return PlayAll();
  // The list is taken by value, so the erasing below leaves the player's own tracks alone. If the
  // first and third of three tracks have `autoPlay`, they form a chain of two.
  ForEachKind([this](bool isOn, auto list) {
    std::erase_if(list, [](const auto& track) { return !track->autoPlay; });
    Play(isOn, list, kWholeList);
  });
}

void CommonAnimationNew::OnDisable() {
  StopAllRoutines();
  // The routines just stopped cannot give back their counts. With three tracks in progress, two of
  // them on the player, one remains.
  currentPlayingCount -= std::exchange(selfHostedCount, 0);
}

void CommonAnimationNew::StartChain(Tracks<CommonAnimationBase> tracks) {
  // `PlayTrack` reads the first track unchecked, so an empty list must end here.
  if (!IsAlive() || !IsActive() || tracks.empty()) return;
  if (!isFoward) std::ranges::reverse(tracks);
  RoutineHost& host = Keyframes::HostFor(*this, isPlayOnDisable);
  // The host travels with the chain, so later tracks stay on it even if `isPlayOnDisable` changes.
  host.StartRoutine(PlayTrack({std::move(tracks), 0, &host}));
}

Routine CommonAnimationNew::PlayTrack(Chain chain) {
  const auto wasStopped = [this, stopsBefore = stopCount] { return stopCount != stopsBefore; };
  CommonAnimationBase& track = *chain.tracks[chain.index];
  // Counted before the delay, so `IsPlaying` is already true while the track waits.
  Count(chain, +1);
  isStop = isPause = false;
  if (track.delayTime != 0) co_await WaitRealSeconds(track.delayTime);
  if (wasStopped()) co_return;

  track.Init(Host());
  for (Keyframes::Playhead playhead = track.Begin();;) {
    co_await EndOfFrame{};
    if (wasStopped()) co_return;
    // The playhead does not advance, so the track resumes from where it was held.
    if (isPause) continue;
    // `Stop` also changes `stopCount` and is caught above. This serves code that sets the public
    // `isStop` directly, where the count has not been reset.
    if (isStop) co_return Count(chain, -1);
    playhead.Advance(Clock::DeltaTime(), track.foward);
    track.PlayAnimation(playhead.segment, playhead.progress);
    if (playhead.FinishSegment(track.foward)) break;
  }

  // Must come before the end action: if that calls `Stop`, the counts become 0, and a later
  // decrement would make them -1.
  Count(chain, -1);
  track.PlayEndAction();
  // The turn is kept in the track itself, so its next play, in this chain or another, runs the
  // other way.
  if (track.pingPong) track.foward = !track.foward;
  if (!IsAlive()) co_return;
  if (++chain.index == chain.tracks.size()) {
    if (!isLoop) co_return FinishChain(chain);
    // Tracks A, B, C are followed by C, B, A, and then by A, B, C again.
    if (isPingPong) std::ranges::reverse(chain.tracks);
    chain.index = 0;
  }
  // The end action may have called `Stop`.
  if (!wasStopped()) chain.host->StartRoutine(PlayTrack(chain));
}

void CommonAnimationNew::Count(const Chain& chain, int change) {
  currentPlayingCount += change;
  if (chain.host == this) selfHostedCount += change;
}

void CommonAnimationNew::FinishChain(const Chain& chain) {
  if (isBackInit) chain.tracks.front()->Init(Host());
  // Another chain is still in progress, and the last one to end does the rest.
  if (IsPlaying()) return;
  lastEndAction.Invoke();
  if (isDisappear && IsAlive()) Keyframes::Disappear(*Host(), disType);
}
