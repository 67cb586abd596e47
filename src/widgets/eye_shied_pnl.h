#pragma once

#include "util/hot_fix.h"

/// The warm film over the whole screen that eases the eyes.
class EyeShiedPnl : public HotFixBaseInheritMono {
 public:
  /// Shows or hides the one overlay, loading it if there is none.
  static void OpenEyeShieldPnl(bool isShow);

  REFLECTED(EyeShiedPnl)
};
