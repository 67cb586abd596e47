/*
 * Passes a click on to `onClick` while the control responds, and sets its pressed scale.
 */
#include "engine/ui/button.h"

REFLECT(Button, Selectable, onClick)

namespace {

constexpr float kPressedScale = 0.95f;

}  // namespace

Button::Button() { pressedScale = kPressedScale; }

void Button::OnPointerClick(const PointerEvent&) {
  if (Responds()) onClick.Invoke();
}
