/*
 * Plays a video in a floating node with bars for play, pause, replay and seeking. The static
 * methods open the node and load the video; `PrepareCompleted` then sizes the picture, moves to
 * the first frame and starts. `Play` and `Pause` keep the buttons in step with the player, and
 * `DelayCloseTop` hides the bars after a while if it is playing. `Close` hands the frame reached
 * to the caller's callback.
 */
#include "core/media/video_play_node.h"

#include "core/assets/bundle_manager.h"
#include "core/constants/id.h"
#include "core/ui_utils.h"
#include "engine/media/video_player.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "zorl/core/event.h"

REFLECT(VideoPlayNode, Node, videoPlayer, bars, btnPlay, btnPause, btnReplay, btnReduce, loading, failed, playSlider,
        currentTimeTxt, allTimeTxt, PrepareCompleted, OnFailed, OnEnded, Play, Pause, ShowBars, SeekToSlider)

namespace {
constexpr double kSecondsUntilBarsHide = 3;
constexpr float kBarFadeSeconds = 0.2f;
}  // namespace

Ref<VideoPlayNode> VideoPlayNode::PlayMovieByUrl(const std::string& url) {
  HOTFIX_STATIC_VALUE(url);
  const auto node = url.empty() ? nullptr : NodeManager::OpenFloatNode<VideoPlayNode>();
  if (node) node->videoPlayer->Load(url);
  return node;
}

Ref<VideoPlayNode> VideoPlayNode::PlayMovieByClip(const std::string& bundlePath) {
  HOTFIX_STATIC_VALUE(bundlePath);
  // Read before the node opens, so that a missing file leaves no empty player on the screen.
  auto clip = BundleManager::Instance()->GetBundleFile(bundlePath);
  const auto node = clip ? NodeManager::OpenFloatNode<VideoPlayNode>() : nullptr;
  if (node) node->videoPlayer->LoadBytes(std::move(*clip), bundlePath);
  return node;
}

void VideoPlayNode::PlayForUrl(const std::string& url, int64_t startFrame, FrameCallback closeCallback) {
  HOTFIX_STATIC(url, startFrame, closeCallback);
  const auto node = PlayMovieByUrl(url);
  if (!node) return;
  // Has to be set before the video is ready, when `PrepareCompleted` reads it.
  node->firstFrame = startFrame;
  node->btnCloseAction = std::move(closeCallback);
}

void VideoPlayNode::FullScreenPlayVideo(const std::string& url, int64_t startFrame, FrameCallback closeCallback) {
  HOTFIX_STATIC(url, startFrame, closeCallback);
  PlayForUrl(url, startFrame, std::move(closeCallback));
  const auto node = NodeManager::GetNode<VideoPlayNode>();
  if (!node) return;
  node->btnClose->SetActive(false);
  node->btnReduce->SetActive(true);
}

std::string VideoPlayNode::GetTimeStr(int time) {
  // 3599 seconds still take the short form, 3600 the one with hours.
  return time < 3600 ? UIUtils::GetTimeStrToMS(time) : UIUtils::GetTimeStrToHMS(time);
}

void VideoPlayNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  videoPlayer->Pause();
  // The callback is taken out before it is called, so a second `Close` does not report again.
  std::exchange(btnCloseAction, {})(RoundToInt(videoPlayer->Time() * kFramesPerSecond));
  Node::Close(isActiveClose);
}

void VideoPlayNode::OnCreate() {
  Zorl::CoreModule::Event::Subscribe(ID::ApplicationFocusChanged, this, &VideoPlayNode::OnApplicationFocus);
}

/// A video plays on its own clock; put away with the phone, it stops where it was, and a lesson is not watched to
/// its end meanwhile.
void VideoPlayNode::OnApplicationFocus(bool hasFocus) {
  HOTFIX(hasFocus);
  if (!hasFocus && videoPlayer->IsPlaying()) Pause();
}

void VideoPlayNode::Update() {
  // Left alone while the user holds it, and set without notifying, so that the clock's progress is
  // not taken for a seek.
  if (!playSlider->IsPressed()) playSlider->SetValueWithoutNotify(videoPlayer->Time());
  currentTimeTxt->SetText(GetTimeStr(FloorToInt(videoPlayer->Time())));
}

void VideoPlayNode::PrepareCompleted() {
  HOTFIX();
  loading->SetActive(false);
  const Vec2 room = Host()->Size(), video = videoPlayer->GetTexture()->Size();
  // The smaller ratio fits the whole picture in: a 1920 by 1080 video in a room of 1080 by 1920 is
  // scaled by 0.5625 to 1080 by 607.5.
  videoPlayer->Host()->SetSize(video * std::min(room.x / video.x, room.y / video.y));
  playSlider->SetRange(0, videoPlayer->Length());
  allTimeTxt->SetText(GetTimeStr(FloorToInt(videoPlayer->Length())));
  videoPlayer->Seek(double(firstFrame) / kFramesPerSecond);
  Play();
}

void VideoPlayNode::OnFailed() {
  loading->SetActive(false);
  failed->SetActive(true);
}

void VideoPlayNode::OnEnded() {
  // Has to come first, since it shows the play button, which then gives way to replay.
  Pause();
  btnPlay->SetActive(false);
  btnReplay->SetActive(true);
  playEndAction.Invoke();
}

void VideoPlayNode::Play() {
  HOTFIX();
  videoPlayer->Play();
  btnPlay->SetActive(false);
  btnReplay->SetActive(false);
  btnPause->SetActive(true);
  DelayCloseTop();
}

void VideoPlayNode::Pause() {
  HOTFIX();
  videoPlayer->Pause();
  btnPause->SetActive(false);
  btnPlay->SetActive(true);
  // Called after the player has paused, so `DelayCloseTop` starts no timer and the bars stay.
  ShowBars();
}

void VideoPlayNode::ShowBars() {
  SetBarsShown(true);
  DelayCloseTop();
}

void VideoPlayNode::SetBarsShown(bool areShown) {
  bars->GetComponent<CanvasGroup>()->blocksRaycasts = areShown;
  Tween::Of(bars).Kill();
  Tween::Fade(bars, areShown, kBarFadeSeconds).RealTime();
}

void VideoPlayNode::DelayCloseTop() {
  HOTFIX();
  // Each call drops the earlier timer, so the three seconds count from the latest action.
  delayCloseTopCoroutine.Stop();
  if (videoPlayer->IsPlaying())
    delayCloseTopCoroutine = DelayReal(this, kSecondsUntilBarsHide, [this] { SetBarsShown(false); });
}

void VideoPlayNode::SeekToSlider() {
  videoPlayer->Seek(playSlider->GetValue());
  // The replay button shows that the video had ended, so a seek then plays on from there; a paused
  // video stays paused.
  btnReplay->IsActiveSelf() ? Play() : DelayCloseTop();
}
