#pragma once

#include "core/campaigns/sec_kill_activity_data.h"
#include "util/hot_fix.h"

class Graphic;
class RawImage;
class Text;

/// Asks a user who is leaving a flash sale to think again. The sale's page includes its template.
class ActivityDetainmentWindow : public HotFixBaseInheritMono {
 public:
  /// Either action runs after the window has been told to close.
  void Init(Callback<> buyAction, Callback<> closeAction, const SecKillActivityData::ActivityDetainment& data);
  void Open() { SetActive(true); }

 private:
  void Buy();
  void Leave();

  Ref<RawImage> bg;
  Ref<Graphic> btnBuy;
  Ref<Text> desText, btnBuyText, btnCloseText;
  Callback<> onBuy, onLeave;

  REFLECTED(ActivityDetainmentWindow)
};
