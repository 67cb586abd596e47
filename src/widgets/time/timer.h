#pragma once

#include <map>

#include "engine/scene/component.h"

class Text;

namespace UGUIExtend {

enum class TimeFormat { HHMMSS = 1, MMSS = 2, SS = 3, S = 4 };

/// Counts scaled time up from 0 or down from a length in a label, with actions at whole seconds and at its end.
class Timer : public Component {
 public:
  /// As a length: go on from where the count stands; and start afresh with the present length.
  static constexpr float kContinue = -1, kSameLength = 0;

  /// The target's timer, added if need be and set up, but not started.
  static Ref<Timer> CreateTimer(const Ref<SceneObject>& target, float allLength, TimeFormat timeFormat,
                                int refreshSpace, bool isOnce, Callback<> action);
  static Ref<Timer> CreateTimer(const Ref<SceneObject>& target, bool isOnce, Callback<> action);

  /// Does nothing once it has begun.
  void StartTime(float length = kSameLength);
  /// Shows the object and stops; at the end of the frame, starts again or only rewinds.
  void ResetTimer(bool isStartTime = true, float length = kSameLength);
  void PauseTime() { isTiming = false; }
  void ContinueTime() { isTiming = true; }
  /// Stops, and leaves the text as it is.
  void CloseTimer() { isEnable = isBegin = isTiming = false; }
  void DestroyTimer();
  bool IsBegin() const { return isBegin; }

  /// From the next start on, runs once in each run, when the count's whole part is `time`.
  void InsertActionFromTime(int time, Callback<> action) { allUA[time] = std::move(action); }
  /// Removes those actions.
  void Clear();

  /// Shows a text through `timeTxtFormat`. `timerTxtAction` hears of it if it is a number.
  void SetTimeText(const std::string& time);
  void SetTimeTextColor(Color color);

  /// Starts whenever it is enabled.
  bool isAutoPlay = false;
  float allLength = 10;
  /// The seconds between two refreshes of the text. Above 0 it counts up, otherwise down.
  float refreshSpace = -1;
  TimeFormat timeFormat = TimeFormat::SS;
  /// Stops at its end, rather than starting again.
  bool isOnce = false;
  Callback<> endAction;
  float currentTime = 0;
  /// Such as "{0}秒".
  std::string timeTxtFormat;
  /// By default, the label on its own object.
  OptionalRef<Text> timerText;
  Callback<float> timerTxtAction;
  /// The parts last shown by a format with colons.
  int hours = 0, minutes = 0, seconds = 0;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { CloseTimer(); }
  void Update() override;

  bool CountsUp() const { return refreshSpace > 0; }
  Routine RestartAtEndOfFrame(bool isStartTime, float length);
  void Rewind(float length);
  void Finish();
  std::string CurrentText();

  bool isTiming = false, isEnable = false, isBegin = false;
  /// The registered actions, and those still to run in this run.
  std::map<int, Callback<>> allUA, tempAllUA;
  float nextTime = 0;

  REFLECTED(Timer)
};

}  // namespace UGUIExtend
