#pragma once

#include "engine/base/date_time.h"
#include "engine/io/json.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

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

class AudioPanl;

/// A lesson of the player's list: its number and title, whether it is done, how far it was heard, and whether it is
/// the one playing. A tap plays it.
class AudioListPanlItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::CourseVideo& courseVideo, const Json* json, bool v);
  void SetNumber(int number);
  /// "3:05  (42%)": how long and what share of a lesson of `length` seconds was heard.
  static std::string Progress(int listenedSeconds, int length);

 private:
  void OnClick();

  Ref<SceneObject> isFinish, Cur;
  Ref<Text> progess, index;
  std::vector<Ref<Text>> title;
  Ref<AudioPanl> audioPanl;
  protocol::CourseVideo courseVideo1;
  const Json* data = nullptr;
  bool isCurrent = false;

  REFLECTED(AudioListPanlItem)
};

/// The lessons of the course, over the player.
class AudioListPanl : public HotFixBaseInheritMono {
 public:
  void Init(const Json* curJson, const std::vector<const Json*>& lists);

 private:
  Ref<SceneObject> Root;
  Ref<AudioListPanlItem> Pre;
  Ref<Text> Have;

  REFLECTED(AudioListPanl)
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
  void ListBtnClick();
  /// Hides the list; another lesson than the one playing is reported and played.
  void ChooseFromList(const protocol::CourseVideo& courseVideo, const Json* json);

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
  void ShowKeyPoints();

  Ref<Text> titleText, describeText, nowTimeTxt, alltimeTxt;
  Ref<Slider> musicSlider;
  Ref<SceneObject> playIcon, stopIcon, Loading, Scen1;
  std::vector<Ref<SceneObject>> patternIcons, goodPoints;
  Ref<AudioListPanl> listPanl;
  const Json* curJson = nullptr;
  std::vector<const Json*> lists;
  protocol::CourseVideo lesson;
  PlayType playType = PlayType::LIST;
  LessonClock clock;
  double nowTime = 0;
  bool isPlaying = false, isChange = false, isMusicAutoEnd = false, isOpen = false;

  REFLECTED(AudioPanl)
};
