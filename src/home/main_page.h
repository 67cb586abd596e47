#pragma once

#include "core/screens/page.h"

/// The page under the home screen.
class MainPage : public Page {
 public:
  /// Every road home goes through here. The numbers are `MainNode`'s tabs.
  static void OpenMainPage(int tabIndex);
  void Open() override;

  REFLECTED(MainPage)
};
