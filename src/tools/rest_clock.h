#pragma once

#include "util/hot_fix.h"

class CommonAnimationNew;
class ScrollRectChildCenter;
class Text;

/// The run screen's picker of how long an exercise may go on: an hour wheel, a minute wheel and a switch. It only holds
/// the choice; the run screen's countdown does the counting, driven by `action`.
class RestClock : public HotFixBaseInheritMono {
 public:
  void Init();
  void Bind();
  void CreatItem();
  /// Switched off and closed; the wheels keep their values.
  void Refhresh();
  /// Opens or closes the panel.
  void OnSwich();
  /// Switches the rest clock on or off, while the panel is open.
  void OnSetClock();
  void OnHoursChanged(const Ref<SceneObject>& go, float scaleSpaceToCenter);
  void OnMinutesChanged(const Ref<SceneObject>& go, float scaleSpaceToCenter);

  int hours = 0, minutes = 1;
  bool IsStartClock = false;
  /// Runs each time the rest clock is switched.
  Callback<> action;
  bool IsShow = false;

 private:
  Ref<CommonAnimationNew> clockCa;
  OptionalRef<CommonAnimationNew> tipCa;
  Ref<SceneObject> btnSwich, btnSetClock, cover, btnClose;
  Ref<ScrollRectChildCenter> hoursScroll, minuteScroll;
  Ref<Text> btnText, textItemTf;
  Ref<SceneObject> hoursParent, minuteParent;
  int maxHours = 24, maxMinutes = 60;
  int openTime = 0;

  REFLECTED(RestClock)
};
