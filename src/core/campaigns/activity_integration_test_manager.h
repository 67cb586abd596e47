#pragma once

#include "util/hot_fix.h"

class Text;

/// The test channel's panel, on which a tester picks the campaign to ask for.
class ActivityIntegrationTestManager : public HotFixBaseInheritMono {
 public:
  /// Opens it over every screen. `action` runs once the chosen campaign has been asked for.
  static void CeShiActivity(Callback<> action);

 private:
  void ToggleForced();
  /// 0 asks as any other channel does.
  void Pick(int number);

  Ref<Text> switchLabel;
  Callback<> continuation;
  bool isForced = false;

  REFLECTED(ActivityIntegrationTestManager)
};
