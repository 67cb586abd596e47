#pragma once

#include "util/hot_fix.h"

/// How a flash sale wants its countdown to look in one place.
struct ActivityCountDownData {
  bool isShow = false;
  std::string bgUrl;
  Color textColorTop, textColorBottom;

  REFLECT_RECORD(isShow, bgUrl, textColorTop, textColorBottom)
};

/// What the campaigns' banners and links read of the campaigns, which fill it in. Until they do, countdowns are off.
struct ActivityCountDownHooks {
  static ActivityCountDownHooks& Current() { return Service<ActivityCountDownHooks>(); }

  /// Whether the current flash sale has countdowns on.
  std::function<bool()> isShowCd = [] { return false; };
  /// The whole seconds left on the flash sale's timer.
  std::function<int64_t()> flashSaleSecondsLeft;
  /// When the integrated activity ends, in milliseconds since 1970.
  std::function<int64_t()> activityEndTime;
  Signal<> activityEndEvent, secondChanged;
  /// Opens the purchase agreement of some goods, whose link was tapped.
  Callback<int> openAgreement;
};
