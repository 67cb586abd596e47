#pragma once

#include <array>

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

class InputField;

/// Lifts a container above the on-screen keyboard while its input field has the focus.
class InputKeyBoard : public Component {
 private:
  void OnStart() override;
  void Update() override;
  void GetHight(std::array<int, 2> values);
  void OnEndEdit();

  /// By default, the one on its own object.
  OptionalRef<InputField> inputField;
  OptionalRef<SceneObject> rootRect;
  /// Unknown until the screen has settled.
  std::optional<Vec2> originPos;
  int keyboardHeight = 0;

  REFLECTED(InputKeyBoard)
};

/// Selects its input field anew at every tap, which brings back a keyboard that was put away.
class ClickSelectInputField : public Component, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;

 private:
  void OnStart() override;
  void OnSelect();
  Routine Reselect();
  Routine RestoreCaret();

  Ref<InputField> inputField;
  int selectionAnchorPosition = 0, caretPosition = 0;
  float caretWidth = 0;

  REFLECTED(ClickSelectInputField)
};
