#pragma once

#include "core/screens/node_manager.h"
#include "net/protocol/lesson_places.h"

class Slider;
class Text;
class VideoPlayer;

/// Plays a video over the current screen. Its bars hide while it plays, and come back on a tap.
class VideoPlayNode : public Node {
 public:
  /// Places in a video are counted in these, whatever its own rate.
  static constexpr int kFramesPerSecond = LessonPlaces::kVideoFramesPerSecond;
  using FrameCallback = Callback<int64_t>;

  /// Empty, with nothing opened, when there is no address or no such clip in the bundles.
  static Ref<VideoPlayNode> PlayMovieByUrl(const std::string& url);
  static Ref<VideoPlayNode> PlayMovieByClip(const std::string& bundlePath);
  /// From `startFrame` on; `closeCallback` is told how far it got.
  static void PlayForUrl(const std::string& url, int64_t startFrame, FrameCallback closeCallback);
  /// The same for a video that was playing in a smaller place, to which the close button leads back.
  static void FullScreenPlayVideo(const std::string& url, int64_t startFrame, FrameCallback closeCallback);
  static std::string GetTimeStr(int time);

  void Close(bool isActiveClose = true) override;

  Signal<> playEndAction;

 private:
  void OnCreate() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus);
  void PrepareCompleted();
  void OnFailed();
  void OnEnded();
  void Play();
  void Pause();
  void ShowBars();
  void SetBarsShown(bool areShown);
  void DelayCloseTop();
  void SeekToSlider();

  Ref<VideoPlayer> videoPlayer;
  Ref<SceneObject> bars, btnPlay, btnPause, btnReplay, btnReduce, loading, failed;
  Ref<Slider> playSlider;
  Ref<Text> currentTimeTxt, allTimeTxt;
  int64_t firstFrame = 0;
  FrameCallback btnCloseAction;
  Routine delayCloseTopCoroutine;

  REFLECTED(VideoPlayNode)
};

/// A window cannot be turned on its side, so one screen serves upright videos and wide ones.
using VideoPlayUPNode = VideoPlayNode;
