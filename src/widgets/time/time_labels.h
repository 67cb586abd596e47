#pragma once

#include "util/hot_fix.h"

class Text;

/// One day of the weekly training strip.
class DayItem : public HotFixBaseInheritMono {
 public:
  /// They all show the day's number.
  std::vector<Ref<Text>> num;
  /// Shown when that day was trained.
  Ref<SceneObject> Finish;

  REFLECTED(DayItem)
};

/// The line that says when an offer ends.
class EndTimeText : public HotFixBaseInheritMono {
 public:
  Ref<Text> text;

  REFLECTED(EndTimeText)
};
