/*
 * Keeps an edited text in three forms: the buffer holds UTF-16 units with caret and selection,
 * `text` the UTF-8 result, and the label what is seen, including an input method's composition.
 * Edits change the buffer and end in Commit, which updates `text`, redraws through Refresh and
 * signals a change. Activate takes the keyboard and makes the overlay for caret and selection;
 * OnKeyboardLost ends the edit and destroys that overlay. LateUpdate keeps the caret blinking and
 * reacts to a new label size. The label must be in place before OnFieldChanged runs.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/scene/scene.h"
#include "engine/text/utf.h"
#include "engine/ui/text.h"
#include "engine/ui/text_marks.h"

REFLECT(InputField, Selectable, text, textComponent, placeholder, focusGraphic, contentType, characterLimit, multiLine,
        readOnly, caretWidth, caretColor, onValueChanged, onEndEdit, onSubmit, onSelect, Activate, Deactivate, SetText)

namespace {

constexpr char16_t kSecretDot = u'•';
constexpr double kBlinkSeconds = 1.06;
constexpr float kCaretEms = 1.2f;
constexpr float kSelectionAlpha = 0.25f;
constexpr float kUnderlineThickness = 3;
constexpr float kWheelStep = 60;
constexpr float kFarAway = 1e6f;

/// A rectangle for each line that the units from `start` to `end` are on.
std::vector<Rect> RectsOf(const TextLayout& layout, int start, int end) {
  std::vector<Rect> rects;
  for (const LineRecord& line : layout.lines) {
    const int first = std::max(start, line.start), last = std::min(end, line.end) - 1;
    if (first > last) continue;
    const float right = layout.characters[last].cursor.x + layout.characters[last].width;
    rects.push_back(Rect::FromCorners({layout.characters[first].cursor.x, line.top - line.height}, {right, line.top}));
  }
  return rects;
}

}  // namespace

// The text

void InputField::SetText(std::string_view newText) {
  // Brings the buffer's rules up to date first, so that Commit compares two texts that have both
  // been through them.
  OnFieldChanged();
  buffer.Assign(Utf::ToUtf16(newText));
  Commit();
}

void InputField::SetTextWithoutNotify(std::string_view newText) {
  text = newText;
  OnFieldChanged();
}

void InputField::SetContentType(ContentType type) {
  contentType = type;
  OnFieldChanged();
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit = limit;
  OnFieldChanged();
}

void InputField::OnFieldChanged() {
  Selectable::OnFieldChanged();
  buffer.rules = {contentType, characterLimit, multiLine};
  // The round trip through the buffer leaves in `text` only what the rules let through, also when
  // it was set without notice.
  buffer.Assign(Utf::ToUtf16(text));
  text = Utf::ToUtf8(buffer.Units());
  textComponent->scrolls = true;
  if (!multiLine) textComponent->SetWrap(TextWrap::None);
  Refresh();
}

float InputField::PreferredHeight() const { return textComponent->PreferredHeight(); }

void InputField::Type(std::string_view typed) {
  if (readOnly || typed.empty()) return;
  buffer.Insert(Utf::ToUtf16(typed));
  Commit();
}

void InputField::Commit() {
  // Handlers get a copy, because they may set the text again.
  const std::string newText = Utf::ToUtf8(buffer.Units());
  // The exchange returns the old text, so an edit that leaves the text as it was signals nothing.
  // The label is refreshed before the handlers run, so they find it up to date.
  const bool isChanged = std::exchange(text, newText) != newText;
  Refresh();
  if (isChanged) onValueChanged.Invoke(newText);
}

// Focus

void InputField::Activate() {
  if (isFocused || !IsActiveAndEnabled() || !Responds()) return;
  // `isFocused` is still false during this call, so an OnKeyboardLost that reached this field
  // meanwhile would return at once.
  Service<Input>().SetKeyboardFocus(this);
  isFocused = true;
  const Ref<SceneObject> overlay = SceneObject::Create("marks", textComponent->Host());
  // With the label's pivot and size, the overlay can take the layout's rectangles as they are.
  overlay->SetPivot(textComponent->Host()->Pivot());
  overlay->FillParent();
  marks = overlay->AddComponent<TextMarks>();
  // Comes after `isFocused` and `marks` are set, because the refresh it causes scrolls to the
  // caret and draws it.
  SetCaretPosition(std::ssize(buffer.Units()));
  onSelect.Invoke();
}

void InputField::Deactivate() {
  if (isFocused) Service<Input>().SetKeyboardFocus(nullptr);
}

void InputField::OnKeyboardLost() {
  // However often this is called, one edit ends once and `onEndEdit` fires once.
  if (!std::exchange(isFocused, false)) return;
  Service<Window>().StopTextInput();
  if (!IsAlive()) return;
  if (marks) marks->Host()->Destroy();
  // An unfinished composition is dropped, not added to the text.
  composition.clear();
  compositionCaret = 0;
  Refresh();
  onEndEdit.Invoke(std::string(text));
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  Deactivate();
  // Does nothing if Deactivate already led to it; otherwise it ends the edit here.
  OnKeyboardLost();
}

void InputField::FocusNextField() {
  auto fields = Scene::Current().Root()->GetComponentsInChildren<InputField>();
  // Puts this field first, so the search goes on from it and wraps round: from C in A, B, C, D it
  // tries D, A, B.
  std::ranges::rotate(fields, std::ranges::find(fields, Ref<InputField>(this)));
  for (const Ref<InputField>& field : fields) {
    // A field under another screen would not get a tap, and does not get the keyboard either.
    const Ref<SceneObject> target = Input::PressTargetAt(field->Host()->WorldRect().Center());
    if (field != this && field->Responds() && target == field->Host()) return field->Activate();
  }
}

// The pointer

void InputField::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  isPressSelecting = false;
  if (isFocused && composition.empty()) SetCaretPosition(IndexAt(event.position));
}

void InputField::OnPointerClick(const PointerEvent& event) {
  if (isFocused || isPressSelecting) return;
  // Read before activation, which moves the caret to the end and may scroll the label away from
  // under the pointer.
  const int index = IndexAt(event.position);
  Activate();
  SetCaretPosition(index);
}

void InputField::OnLongPress(const PointerEvent&) {
  isPressSelecting = true;
  Activate();
  Select(0, std::ssize(buffer.Units()));
}

bool InputField::WantsDrag(const PointerEvent& event) const {
  // A single-line field leaves mostly vertical drags unclaimed.
  return isFocused && (multiLine || event.IsMostlyHorizontal());
}

void InputField::OnDrag(const PointerEvent& event) {
  // The anchor stays where the press put it, and only the caret follows the pointer.
  if (isFocused && composition.empty()) Select(buffer.Anchor(), IndexAt(event.position));
}

bool InputField::WantsWheel(const PointerEvent&) const {
  return multiLine && PreferredHeight() > textComponent->Host()->Size().y;
}

void InputField::OnWheel(const PointerEvent& event) { ScrollTo(scroll - Vec2(0, event.wheel.y * kWheelStep)); }

int InputField::IndexAt(Vec2 world) const {
  return textComponent->GetLayout().IndexAt(textComponent->Host()->ToLocal(world));
}

// The keyboard

void InputField::OnText(const TextInput& input) {
  // The final text replaces the composition, which would otherwise still show beside it.
  OnComposition({});
  Type(input.text);
}

void InputField::OnComposition(const CompositionInput& input) {
  if (readOnly) return;
  composition = Utf::ToUtf16(input.text);
  compositionCaret = std::clamp<int>(input.caret, 0, composition.size());
  // A composition replaces the selection, as typing does. Inserting nothing removes the selected
  // units, and Commit then signals that change, though the composition itself stays out of `text`.
  if (!composition.empty() && buffer.HasSelection()) buffer.Insert({});
  Commit();
}

bool InputField::OnKey(const KeyInput& input) {
  if (!composition.empty()) return true;  // The input method is using the keys.
  if (MoveCaret(input) || Edit(input.key)) return true;
  if (input.key == Key::Enter) PressEnter();
  if (input.key == Key::Tab) FocusNextField();
  if (input.key == Key::Back) Deactivate();
  return true;
}

bool InputField::MoveCaret(const KeyInput& input) {
  // Without Shift, an arrow first collapses a selection to its edge: with 2 to 5 selected, Left
  // goes to 2 and Right to 5, not one further. With Shift the anchor stays and the selection grows
  // or shrinks.
  const bool collapses = buffer.HasSelection() && !input.isShiftHeld;
  const auto moveTo = [&](int position) {
    Select(input.isShiftHeld ? buffer.Anchor() : position, position);
    return true;
  };
  switch (input.key) {
    case Key::Left: return moveTo(collapses ? buffer.SelectionStart() : buffer.Beside(-1));
    case Key::Right: return moveTo(collapses ? buffer.SelectionEnd() : buffer.Beside(1));
    case Key::Up: return moveTo(IndexOnLine(-1, CaretRect().x));
    case Key::Down: return moveTo(IndexOnLine(1, CaretRect().x));
    case Key::Home: return moveTo(IndexOnLine(0, -kFarAway));
    case Key::End: return moveTo(IndexOnLine(0, kFarAway));
    case Key::SelectAll: Select(0, std::ssize(buffer.Units())); return true;
    default: return false;
  }
}

// Finds the position nearest `x` on a line relative to the caret's. Up from the first line gives
// the start of the text, and Down from the last gives its end. Home and End pass an `x` far beyond
// the line.
int InputField::IndexOnLine(int lineStep, float x) const {
  const TextLayout& layout = textComponent->GetLayout();
  const int index = layout.LineOf(buffer.Caret()) + lineStep;
  if (index < 0) return 0;
  if (index >= std::ssize(layout.lines)) return std::ssize(buffer.Units());
  return layout.IndexAt({x, layout.lines[index].baseline});
}

bool InputField::Edit(Key key) {
  // A secret text is neither copied nor cut. In a read-only field Cut still copies but erases
  // nothing, and Paste is stopped in Type.
  const bool copies = (key == Key::Copy || key == Key::Cut) && buffer.HasSelection() && !buffer.IsSecret();
  const bool erases = key == Key::Backspace || key == Key::Delete || (key == Key::Cut && copies);
  if (copies) Service<Window>().SetClipboardText(Utf::ToUtf8(buffer.Selection()));
  if (key == Key::Paste) Type(Service<Window>().ClipboardText());
  if (erases && !readOnly) {
    buffer.Erase(key == Key::Backspace ? -1 : 1);
    Commit();
  }
  return copies || erases || key == Key::Paste;
}

void InputField::PressEnter() {
  if (multiLine) return Type("\n");
  // Handlers get a copy and run while the field still has the keyboard; `onEndEdit` comes later.
  onSubmit.Invoke(std::string(text));
  Deactivate();
}

// The look

void InputField::Select(int anchor, int caret) {
  buffer.Select(anchor, caret);
  Refresh();
}

void InputField::SetCaretWidth(float width) {
  caretWidth = width;
  ShowMarks();
}

void InputField::LateUpdate() {
  if (isFocused && !Responds()) Deactivate();
  const Vec2 size = textComponent->Host()->Size();
  // Another size moves the edges that the caret must stay within.
  if (std::exchange(knownSize, size) != size) FollowCaret();
  ShowMarks();
}

void InputField::Refresh() {
  std::u16string shown = buffer.Units();
  shown.insert(buffer.Caret(), composition);
  // One dot for each unit, so positions in the label still match those in the buffer.
  if (buffer.IsSecret()) std::ranges::fill(shown, kSecretDot);
  textComponent->SetText(shown);
  if (placeholder) placeholder->SetActive(shown.empty());
  if (focusGraphic) focusGraphic->SetActive(isFocused);
  // Restarting the blink keeps the caret lit right after an edit or a move.
  blinkStart = Clock::RealTime();
  FollowCaret();
  ShowMarks();
}

// The caret's rectangle in the label's space, centred in its line. With a line height of 60 and a
// font size of 40 the height is min(60, 48) = 48, from 54 to 6 below the line's top. The layout
// must hold at least one character record, even for an empty text.
Rect InputField::CaretRect() const {
  const TextLayout& layout = textComponent->GetLayout();
  const int index = std::min<int>(ShownCaret(), layout.characters.size() - 1);
  const LineRecord& line = layout.lines[layout.LineOf(index)];
  const float height = std::min(line.height, layout.fontSize * kCaretEms);
  return {layout.characters[index].cursor.x, line.top - (line.height + height) / 2, caretWidth, height};
}

void InputField::FollowCaret() {
  if (!isFocused) return ScrollTo(Vec2(0));
  const Rect box = textComponent->Host()->LocalRect(), caret = CaretRect();
  // Scrolls no further than needed. In a box from 0 to 200, a caret from 250 to 254 turns scroll 0
  // into -54; a caret already in sight changes nothing.
  ScrollTo(glm::max(glm::min(scroll, box.Max() - caret.Max()), box.Min() - caret.Min()));
  const SceneObject& label = *textComponent->Host();
  // Comes after scrolling, because the world position depends on where the label now is.
  Service<Window>().StartTextInput(Rect::FromCorners(label.ToWorld(caret.Min()), label.ToWorld(caret.Max())));
}

void InputField::ScrollTo(Vec2 offset) {
  SceneObject& label = *textComponent->Host();
  // Any other unchanged offset goes on, since a text that became shorter may allow less scrolling.
  if (offset == scroll && scroll == Vec2(0)) return;
  const Rect box = label.LocalRect(), bounds = textComponent->GetLayout().bounds;
  // Leaves room for a caret behind the last character: a text reaching 300 in a box of 200, with a
  // caret of 4, scrolls to -104 at most.
  const Vec2 least = glm::min(Vec2(0), box.Max() - bounds.Max() - Vec2(caretWidth, 0));
  const Vec2 most = glm::max(Vec2(0), box.Min() - bounds.Min());
  offset = glm::clamp(offset, least, most) * (multiLine ? Vec2(0, 1) : Vec2(1, 0));
  // Moves by the difference, so the label keeps the position it had apart from scrolling.
  label.SetAnchoredPosition(label.AnchoredPosition() + offset - std::exchange(scroll, offset));
}

void InputField::ShowMarks() {
  if (!marks) return;
  const TextLayout& layout = textComponent->GetLayout();
  std::vector<TextMarks::Mark> shown;
  for (const Rect& rect : RectsOf(layout, buffer.SelectionStart(), buffer.SelectionEnd())) {
    shown.push_back({rect, caretColor.WithAlpha(kSelectionAlpha)});
  }
  for (const Rect& rect : RectsOf(layout, buffer.Caret(), buffer.Caret() + std::ssize(composition))) {
    shown.push_back({{rect.x, rect.y, rect.width, kUnderlineThickness}, caretColor});
  }
  const double blinkPhase = std::fmod(Clock::RealTime() - blinkStart, kBlinkSeconds);
  const bool isCaretLit = blinkPhase < kBlinkSeconds / 2;
  // Asks for a wake-up at the next flip: at phase 0.2 the caret is lit and 0.33 seconds remain, at
  // 0.8 it is dark and 0.26 remain.
  if (isFocused) Clock::WakeWithin((isCaretLit ? kBlinkSeconds / 2 : kBlinkSeconds) - blinkPhase);
  if (isCaretLit && !buffer.HasSelection()) shown.push_back({CaretRect(), caretColor});
  marks->SetMarks(shown);
}
