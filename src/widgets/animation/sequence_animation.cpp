/*
 * Shows a list of sprites one after another on an `Image`. `PlayFrames` is the routine that keeps
 * time and calls `Tick` for each picture; `IsPlaying`, `Foward` and `mCurFrame` steer it from
 * outside while it runs. `PlayFor` wraps a play in a time limit.
 */
#include "widgets/animation/sequence_animation.h"

#include <stdexcept>

#include "engine/base/clock.h"

REFLECT(SequenceAnimation, Component, FPS, SpriteFrames, IsPlaying, Foward, AutoPlay, PingPong, Loop, isAutoDisable,
        isSetNativeSize, delayTime, PlayReverse, Pause, Continue, Stop, Rewind)

void SequenceAnimation::OnCreate() {
  ImageSource = GetComponent<Image>();
  mPlayAnim = PlayFrames();
}

void SequenceAnimation::OnEnable() {
  mCurFrame = Foward ? 0 : FrameCount() - 1;
  if (AutoPlay) Play(true);
}

void SequenceAnimation::Play(bool isReset) {
  // Both ways of playing begin at the first picture and go forward; `isReset` decides between a
  // new routine and the one made in `OnCreate`.
  mCurFrame = 0;
  IsPlaying = Foward = true;
  StartRoutine(isReset ? PlayFrames() : mPlayAnim);
}

void SequenceAnimation::Play(float duration, bool isReset) {
  if (duration <= 0) return Play(isReset);
  // An earlier time limit would otherwise cut the new play short.
  durationPlay.Stop();
  durationPlay = StartRoutine(PlayFor(duration, isReset));
}

void SequenceAnimation::PlayReverse() {
  // Starts no routine: one already running turns round at the current picture.
  IsPlaying = true;
  Foward = false;
}

void SequenceAnimation::Stop() {
  Show(mCurFrame = 0);
  // `PlayFrames` is not ended, but idles until `IsPlaying` is set again.
  IsPlaying = false;
}

void SequenceAnimation::Rewind() {
  Stop();
  Play(true);
}

void SequenceAnimation::AddActionAtFrame(int frame, Callback<> action) {
  if (!frameActions.emplace(frame, std::move(action)).second)
    throw std::invalid_argument("that picture has an action already");
}

Routine SequenceAnimation::PlayFrames() {
  if (delayTime > 0) co_await WaitRealSeconds(delayTime);
  for (;;) {
    co_await EndOfFrame{};
    if (!IsPlaying) continue;
    mDelta += Clock::DeltaTime();
    if (mDelta * FPS <= 1) continue;
    // The excess is dropped. At 60 frames a second and an `FPS` of 24, two frames give 0.8 and
    // three give 1.2, so a picture changes every third frame.
    mDelta = 0;
    if (!Tick()) co_return;
  }
}

Routine SequenceAnimation::PlayFor(float duration, bool isReset) {
  Play(isReset);
  for (float elapsed = Clock::DeltaTime(); elapsed < duration; elapsed += Clock::DeltaTime()) co_await EndOfFrame{};
  Stop();
  onPlayEndCall.Invoke();
}

/// False when the play is over.
bool SequenceAnimation::Tick() {
  const int frame = mCurFrame;
  const bool isPastEnd = frame >= FrameCount();
  if (frame >= 0 && !isPastEnd) {
    Show(frame);
    if (const auto action = frameActions.find(frame); action != frameActions.end()) action->second();
    mCurFrame += Foward ? 1 : -1;
  } else if (Loop) {
    // A turn takes a tick of its own and repeats the end picture: three pictures run 0, 1, 2, 2,
    // 1, 0, 0, 1.
    if (PingPong) Foward = !isPastEnd;
    mCurFrame = isPastEnd == PingPong ? FrameCount() - 1 : 0;
  } else {
    Finish(isPastEnd);
    return false;
  }
  return true;
}

void SequenceAnimation::Finish(bool wasForward) {
  IsPlaying = false;
  if (isAutoDisable) SetActive(false);
  // A play that ran backward ends without the call and keeps its handler.
  if (!wasForward) return;
  onPlayEndCall.Invoke();
  onPlayEndCall = nullptr;
}

void SequenceAnimation::Show(int frame) const {
  if (!ImageSource) return;
  // `Stop` asks for picture 0 even when the list is empty.
  if (frame < FrameCount()) ImageSource->SetSprite(SpriteFrames[frame]);
  if (isSetNativeSize) ImageSource->SetNativeSize();
}
