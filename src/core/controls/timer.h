#pragma once

#include "util/hot_fix.h"

class Text;

namespace TWFrameWork {

/// The units that a clock shows. Doubled letters are padded to two digits; "Ms" adds tenths of a second.
enum class TimeFormat {
  S,
  SMs,
  MS,
  MSMs,
  HM,
  HMS,
  HMSMs,
  DH,
  DHM,
  DHMS,
  DHMSMs,
  SS,
  SSMs,
  MMSS,
  MMSSMs,
  HHMM,
  HHMMSS,
  HHMMSSMs,
  DDHH,
  DDHHMM,
  DDHHMMSS,
  DDHHMMSSMs
};

/// A reading split into units, and the units into tens (1) and ones (2). `milliscond` holds tenths of a second.
struct TimerData {
  static TimerData Split(double totalSeconds);
  std::string ToText(TimeFormat format) const;

  int hours = 0, minutes = 0, seconds = 0, days = 0, milliscond = 0;
  int day1 = 0, day2 = 0, hour1 = 0, hour2 = 0, minute1 = 0, minute2 = 0, second1 = 0, second2 = 0;
};

/// Counts scaled time up or down and shows it in up to three texts.
class Timer : public HotFixBaseInheritMono {
 public:
  /// A `format` that is not empty replaces `timeFormat`.
  void StartTimer(double time, const std::string& format = "");
  /// Above 0, counts up to `time`; below 0, down from its magnitude; at 0, up without end.
  void Init(double time);
  void Play();
  void Pause();
  void Stop();
  /// These two leave the view as it is.
  void Seek(double seek);
  void Clear() { curTime = 0; }

  bool IsInit() const { return isInit; }
  bool IsPause() const { return isPause; }
  double TotalTime() const { return totalTime; }
  double CurTime() const { return curTime; }
  double StartTime() const { return startTime; }
  const std::string& CurShowTimeTime() const { return curShowTime; }
  std::string GetStartTimeFormat() const;
  std::string GetTotalTimeFormat() const;

  Signal<TimerData> curTimeTextRefreshAction;
  Signal<> endAction;
  TimeFormat systemFormat = TimeFormat::SS;
  /// Wraps the time, which stands at "{0}".
  std::string timeFormat;

 private:
  void OnEnable() override;
  void OnDisable() override { Pause(); }
  Routine Count();
  /// A clock that counts on a still screen asks for the frame in which its last digit changes.
  void WakeAtNextDigit() const;
  void RefreshView();

  OptionalRef<Text> startTimeText, curTimeText, totalTimeText;
  double totalTime = 0, startTime = 0, curTime = 0;
  bool isAutoPlay = false, isInit = false, isPause = true;
  std::string curShowTime;
  Routine coroutine;

  REFLECTED(Timer)
};

}  // namespace TWFrameWork
