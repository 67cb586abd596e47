#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/base/service.h"

struct PointerEvent;

/// The back key's state, and what it needs of the home screen.
struct BackKey {
  static BackKey& Current() { return Service<BackKey>(); }

  /// While set, the key is ignored.
  bool ProhibitDeviceBack = false;
  /// Closes a panel that is open on the home screen; false if there is none.
  std::function<bool()> closeHomePanel;
  /// The prompt that a second press quits is showing.
  bool quitTipShow = false;
};

/// The pointer as games and lists see it. A desktop has one: the mouse, with its left button.
namespace InputUtils {

bool OnPress(int index = 0);
bool OnHeld(int index = 0);
bool OnLift(int index = 0);
Vec2 GetTouchPosition(int index = 0);
Vec2 GetTouchDeltaPosition(int index = 0);
int GetTouchCount();
/// Lets only the first finger act.
bool TriggeredByFirstPointer(const PointerEvent& eventData);

/// Answers the back key: a question closes, else the top `BackLayer` of the top screen, else the top screen, a node
/// or else the page, as its back control would; on the home screen a second press quits.
void GetTouchEscape();

}  // namespace InputUtils
