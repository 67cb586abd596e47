#pragma once

#include "engine/input/keyboard_handler.h"
#include "engine/text/edit_buffer.h"
#include "engine/ui/selectable.h"

class Text;
class TextMarks;

/// A text that the user edits, on one line or several; in a template, the kit's `<Input>`. Its label lies in a
/// clipping parent, in which it scrolls to keep the caret in sight. Positions count UTF-16 units.
class InputField : public Selectable,
                   public ClickHandler,
                   public LongPressHandler,
                   public DragHandler,
                   public WheelHandler,
                   public KeyboardHandler {
 public:
  const std::string& GetText() const { return text; }
  /// The content type and the limit apply to what code sets too.
  void SetText(std::string_view newText);
  void SetTextWithoutNotify(std::string_view newText);
  const Ref<Text>& TextComponent() const { return textComponent; }
  const Ref<Text>& Placeholder() const { return placeholder; }
  /// The height of the text at the present width.
  float PreferredHeight() const;

  void SetContentType(ContentType type);
  /// In characters; 0 for none.
  void SetCharacterLimit(int limit);

  bool IsFocused() const { return isFocused; }
  /// Takes the keyboard, with the caret at the end.
  void Activate();
  void Deactivate();

  int CaretPosition() const { return buffer.Caret(); }
  /// The end of the selection that the caret is not at; the caret's place when nothing is selected.
  int SelectionAnchor() const { return buffer.Anchor(); }
  void SetCaretPosition(int position) { Select(position, position); }
  void Select(int anchor, int caret);
  float CaretWidth() const { return caretWidth; }
  void SetCaretWidth(float width);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnLongPress(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool WantsDrag(const PointerEvent& event) const override;
  void OnWheel(const PointerEvent& event) override;
  bool WantsWheel(const PointerEvent& event) const override;
  bool OnKey(const KeyInput& input) override;
  void OnText(const TextInput& input) override;
  void OnComposition(const CompositionInput& input) override;
  void OnKeyboardLost() override;
  void OnFieldChanged() override;

  Signal<const std::string&> onValueChanged;
  /// When it loses the keyboard, for whatever reason.
  Signal<const std::string&> onEndEdit;
  /// On Enter in a single-line field, before the edit ends.
  Signal<const std::string&> onSubmit;
  Signal<> onSelect;

 protected:
  void OnCreate() override { OnFieldChanged(); }
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool MoveCaret(const KeyInput& input);
  bool Edit(Key key);
  void PressEnter();
  void FocusNextField();
  void Type(std::string_view typed);
  void Commit();
  int IndexAt(Vec2 world) const;
  int IndexOnLine(int lineStep, float x) const;
  int ShownCaret() const { return buffer.Caret() + compositionCaret; }

  void Refresh();
  void FollowCaret();
  void ScrollTo(Vec2 offset);
  Rect CaretRect() const;
  void ShowMarks();

  std::string text;
  Ref<Text> textComponent;
  OptionalRef<Text> placeholder;
  /// Shown while it has the keyboard.
  OptionalRef<SceneObject> focusGraphic;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  bool multiLine = false, readOnly = false;
  float caretWidth = 4;
  Color caretColor = Color::Black();

  EditBuffer buffer;
  /// What an input method is still working on. It shows at the caret, and is no part of the text.
  std::u16string composition;
  int compositionCaret = 0;
  bool isFocused = false, isPressSelecting = false;
  double blinkStart = 0;
  Vec2 scroll{0}, knownSize{0};
  Ref<TextMarks> marks;

  REFLECTED(InputField)
};
