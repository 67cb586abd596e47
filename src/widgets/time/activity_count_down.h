#pragma once

#include "core/campaigns/campaign_displays.h"

class RawImage;
class Text;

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
