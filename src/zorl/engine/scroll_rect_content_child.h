#pragma once

#include "engine/ui/scroll_view.h"

namespace Zorl::UnityCoreModule::UI {

struct IsInChangedEventArgs {
  bool isIn = false;
};

/// Reports when its object scrolls into a scroll view's rectangle, and out of it. It starts out as outside each time
/// it is enabled.
class ScrollRectContentChild : public Component {
 public:
  bool IsIn() const { return isIn; }

  Signal<const Ref<ScrollRectContentChild>&, IsInChangedEventArgs> isInChanged;

 private:
  void OnEnable() override;
  void OnDisable() override;
  Routine CheckAfterLayout();
  void Check();

  /// By default, the one that encloses it.
  OptionalRef<ScrollView> scrollRect;
  bool isIn = false;

  REFLECTED(ScrollRectContentChild)
};

}  // namespace Zorl::UnityCoreModule::UI
