/*
 * Two helpers for typing with an on-screen keyboard. One takes the keyboard's height from the
 * platform and, in every frame, places the container by that height or at its resting position.
 * The other answers a tap by dropping the focus and taking it again a frame later, then puts back
 * the caret and selection noted at the tap.
 */
#include "widgets/text/input_helpers.h"

#include "core/platform/third_party_sdk_manager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "util/log_utils.h"

REFLECT(InputKeyBoard, Component, inputField, rootRect)
REFLECT(ClickSelectInputField, Component)

namespace {

constexpr double kSettlingSeconds = 0.1;
constexpr Vec2 kBottomMiddle{0.5f, 0};

}  // namespace

void InputKeyBoard::OnStart() {
  if (!inputField) inputField = GetComponent<InputField>();
  if (!inputField || !rootRect) {
    LogUtils::LogError("_inputField == null");
    // Disabled so that `Update` never runs without its field or container.
    return SetEnabled(false);
  }
  LogUtils::Log("InputKeyBoard Start");
  inputField->onEndEdit.Add(this, [this](const std::string&) { OnEndEdit(); });
  // The offsets are noted and put back so that the new pivot leaves the rectangle where it was.
  // With the pivot at the bottom, the anchored height is that of the lower edge.
  const Vec2 min = rootRect->OffsetMin(), max = rootRect->OffsetMax();
  rootRect->SetPivot(kBottomMiddle);
  rootRect->SetOffsets(min, max);
  DelayReal(this, kSettlingSeconds, [this] { originPos = rootRect->AnchoredPosition(); });
  ThirdPartySdkManager::Instance()->getKeyboardAction.Add(this, &InputKeyBoard::GetHight);
}

void InputKeyBoard::Update() {
  if (!originPos) return;
  const bool isLifted = inputField->IsFocused() && keyboardHeight > 0;
  // The keyboard's height replaces the resting height and is not added to it: resting at 20 with a
  // keyboard of 600 gives 600.
  rootRect->SetAnchoredPosition({originPos->x, isLifted ? keyboardHeight : originPos->y});
}

void InputKeyBoard::GetHight(std::array<int, 2> values) {
  keyboardHeight = values[1];
  // A reported height that fills the whole screen leaves no room for the container, so the field
  // gives up the focus.
  if (keyboardHeight >= Screen::Height()) inputField->Deactivate();
}

void InputKeyBoard::OnEndEdit() {
  if (originPos) rootRect->SetAnchoredPosition(*originPos);
}

void ClickSelectInputField::OnStart() {
  inputField = GetComponent<InputField>();
  // Noted before any tap, since `Reselect` sets the field's width to 0.
  caretWidth = inputField->CaretWidth();
  inputField->onSelect.Add(this, &ClickSelectInputField::OnSelect);
}

void ClickSelectInputField::OnPointerClick(const PointerEvent&) {
  // Caret and anchor are read before the focus is dropped, as reselecting may change them.
  caretPosition = inputField->CaretPosition();
  selectionAnchorPosition = inputField->SelectionAnchor();
  StartRoutine(Reselect());
}

Routine ClickSelectInputField::Reselect() {
  inputField->Deactivate();
  // Hides the caret until `RestoreCaret` has put it back in place, so that it is not seen jumping.
  inputField->SetCaretWidth(0);
  co_await NextFrame();
  inputField->Activate();
}

void ClickSelectInputField::OnSelect() {
  LogUtils::Log("OnSelect:" + Name());
  StartRoutine(RestoreCaret());
}

Routine ClickSelectInputField::RestoreCaret() {
  // Waits until the field has finished its own work for this frame, which could otherwise
  // overwrite the selection.
  co_await EndOfFrame();
  inputField->Select(selectionAnchorPosition, caretPosition);
  inputField->SetCaretWidth(caretWidth);
}
