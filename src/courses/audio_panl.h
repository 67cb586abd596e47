#pragma once

#include "core/hot_fix.h"
#include "engine/base/date_time.h"
#include "engine/io/json.h"
#include "net/protocol/protocol.h"

class Slider;
class Text;

/// A lesson's place in time: the wall clock since it began, less the pauses. The sound follows it, not it the sound.
class LessonClock {
 public:
  /// Starts at `position` seconds, now.
  void Start(DateTime now, double position);
  void Pause(DateTime now);
  void Resume(DateTime now);
  /// Goes on from `position`, now, playing.
  void Seek(DateTime now, double position);
  double Position(DateTime now) const;
  bool IsPaused() const { return isPaused; }

 private:
  DateTime startTime, stopTime;
  double stopAllTime = 0;
  bool isPaused = false;
};

/// The player of an audio lesson, inside its course's page: play and pause, 15 seconds back or on, a slider, three
/// play modes, and a report of how far the user got whenever the lesson ends, changes or is left.
class AudioPanl : public HotFixBaseInheritMono {
 public:
  enum class PlayType { LOOP, SINGLE, LIST };

  void Init(const protocol::CourseVideo& courseVideo, const Json* jsonData);
  void Send(bool isFinish);
  void Close();
  void OnSwich(bool _end);
  void OnChangePlan(int _time);
  void OnPattern();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Play(double position);
  void PlayEnd();
  void ResetClock();
  void ShowPlaying();
  void SliderPressed() { isChange = true; }
  void SliderReleased();
  void Seek(double position);
  int Length() const;

  Ref<Text> titleText, describeText, nowTimeTxt, alltimeTxt;
  Ref<Slider> musicSlider;
  Ref<SceneObject> playIcon, stopIcon, Loading, Scen1;
  std::vector<Ref<SceneObject>> patternIcons;
  const Json* curJson = nullptr;
  std::vector<const Json*> lists;
  protocol::CourseVideo lesson;
  PlayType playType = PlayType::LIST;
  LessonClock clock;
  double nowTime = 0;
  bool isPlaying = false, isChange = false, isMusicAutoEnd = false, isOpen = false;

  REFLECTED(AudioPanl)
};
