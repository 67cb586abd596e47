#pragma once

#include "engine/scene/component.h"

class Text;

/// Counts down to a moment of the server's clock, a label a digit. Without day labels the hours hold the days too.
class UICountdownTimer : public Component {
 public:
  /// At zero it calls back and hides `objectToClose`. The callback is lost if the object is or gets hidden meanwhile.
  void StartCountdown(int64_t seconds, Callback<> onCountdownComplete = {},
                      const Ref<SceneObject>& objectToClose = nullptr);
  /// Leaves the digits as they are.
  void StopCountdown() { countdownCoroutine.Stop(); }
  /// Goes on with what the server's clock says is left.
  void ResumeCountdown(Callback<> onCountdownComplete = {});
  /// From "#RRGGBB" or the like.
  void SetColor(const std::string& colorStr);

 private:
  void OnEnable() override { ResumeCountdown(); }
  void OnDisable() override { StopCountdown(); }

  Routine Countdown(Callback<> onComplete);
  void Complete(const Callback<>& onComplete);
  void ShowDigits(int64_t seconds);
  bool HasDays() const { return daysTens && daysUnits; }

  OptionalRef<Text> daysTens, daysUnits;
  Ref<Text> hoursTens, hoursUnits, minutesTens, minutesUnits, secondsTens, secondsUnits;
  Routine countdownCoroutine;
  Ref<SceneObject> closeObj;
  int64_t totalSeconds = 0, endTimestamp = 0;

  REFLECTED(UICountdownTimer)
};
