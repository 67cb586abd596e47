#pragma once

#include "core/hot_fix.h"

class RawImage;
class Text;

/// How a flash sale wants its countdown to look in one place.
struct ActivityCountDownData {
  bool isShow = false;
  std::string bgUrl;
  Color textColorTop, textColorBottom;

  REFLECT_RECORD(isShow, bgUrl, textColorTop, textColorBottom)
};

/// What the banner needs of the activities, which fill it in. Until they do, countdowns are off.
struct ActivityCountDownHooks {
  static ActivityCountDownHooks& Current() { return Service<ActivityCountDownHooks>(); }

  /// Whether the current flash sale has countdowns on.
  std::function<bool()> isShowCd = [] { return false; };
  /// The whole seconds left on the flash sale's timer.
  std::function<int64_t()> flashSaleSecondsLeft;
  /// When the integrated activity ends, in milliseconds since 1970.
  std::function<int64_t()> activityEndTime;
  Signal<> activityEndEvent, secondChanged;
};

/// A flash sale's countdown banner, with a downloaded background and digits in a gradient.
class ActivityCountDown : public HotFixBaseInheritMono {
 public:
  /// Hides the banner unless both the sale and `newData` want it. `followsActivity` counts to the integrated activity's
  /// end rather than by the flash sale's timer.
  void Init(const ActivityCountDownData& newData, bool followsActivity = false);
  void Open();
  void Close();

 private:
  /// A countdown to the activity's end keeps to the clock by itself, as the flash sale's timer runs only for a sale
  /// that was chosen by its dates.
  void Update() override;
  void Refresh();
  void Unsubscribe();
  int64_t SecondsLeft() const;

  OptionalRef<RawImage> bg;
  OptionalRef<Text> dayText, hourText, minuteText, secondText;
  std::optional<ActivityCountDownData> data;
  bool isNewCd = false;
  /// What the digits show, while the countdown is open.
  std::optional<int64_t> shownSeconds;

  REFLECTED(ActivityCountDown)
};
