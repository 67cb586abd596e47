#pragma once

#include "util/hot_fix.h"

/// A countdown in hours, minutes and seconds that formats its own text and hands it to its owner. It knows nothing of
/// what it times; the tool run screen ends its exercise with one.
class Tool2Clock : public HotFixBaseInheritMono {
 public:
  enum class ClockState { None, Start, Pause, End, Stop };
  /// How the time is written; the doubled ones give two digits to each number.
  enum class UIType { 时分秒, 时分, 时, 分秒, 秒, 时时分分秒秒, 时时分分, 时时, 分分秒秒, 秒秒 };

  ClockState CurState() const { return curState; }
  bool IsEnable() const { return isEnable; }
  /// Switching it off also stops it.
  void SetIsEnable(bool enable);

  /// Sets the preset and goes back to it.
  void SetClock(int hour, int mintue, int second);
  void Init();
  /// From `End` or `Stop` the preset is loaded first. Resumes a paused clock.
  void StartClock();
  void PauseClock();
  void StopClock();
  void EndClock();
  void RefreshView();
  std::string ChangeUIType(std::string h, std::string m, std::string s) const;
  /// Counts `seconds` of a frame; `Update` passes the frame's time.
  void Advance(float seconds);

  const std::string& TimeStr() const { return timeStr; }
  int Hour() const { return _hour; }
  int Mintue() const { return _mintue; }
  int Second() const { return _second; }

  UIType uiType = UIType::时分秒;
  Action startAction, pauseAction, stopAction, endAction;
  std::function<void(const std::string&)> refreshAction;

 private:
  void Update() override;
  void Step();

  std::string timeStr;
  /// Seconds gathered towards the next step.
  float timer = 0;
  int _second = 0, _mintue = 0, _hour = 0;
  /// The first step comes on the first frame after a start.
  bool isPreheat = false;
  bool isEnable = false;
  int SecondPre = 0, MintuePre = 0, HourPre = 0;
  ClockState curState = ClockState::None;

  REFLECTED(Tool2Clock)
};
