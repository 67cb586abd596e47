#pragma once

#include "util/hot_fix.h"

/// What one tab of the home screen shows. It is built when the tab is first selected, and hidden while another is.
class TabPanel : public HotFixBaseInheritMono {
 public:
  /// Each time the tab becomes the current one, with the panel already active.
  virtual void OnTabSelected([[maybe_unused]] bool isFirstTime) {}
  /// Closes whatever lies over the panel, for the back key. False if nothing does.
  virtual bool CloseOverlay() { return false; }

  REFLECTED(TabPanel)
};
