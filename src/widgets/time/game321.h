#pragma once

#include "engine/tween/animation_curve.h"
#include "util/hot_fix.h"

namespace Zorl::UnityCoreModule::UI {
class ScrollLayoutGroup;
}

namespace Games {

/// Rolls 3, 2 and 1 through the middle of the screen before a game or an exercise starts:
/// `<Include template="UIResources/Game/Game321" id="game321"/>`.
class Game321 : public HotFixBaseInheritMono {
 public:
  /// Shows the object for a second a picture.
  Routine Play321();

 private:
  Ref<Zorl::UnityCoreModule::UI::ScrollLayoutGroup> scrollLayoutGroup;
  AnimationCurve easeCurve;

  REFLECTED(Game321)
};

}  // namespace Games
