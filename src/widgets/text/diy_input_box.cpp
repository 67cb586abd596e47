/*
 * Keeps a text field, its size and its send button in step. Each text change is checked for
 * length, measured in lines and used to switch the button. Growth is added to the template sizes
 * taken in `OnCreate`, and line counting starts once `Init` has measured a line. Sizes are stored
 * when editing ends and restored when the box opens for a comment, but not for a reply. Sending
 * goes through signals, with the field emptied between the two.
 */
#include "widgets/text/diy_input_box.h"

#include "core/constants/id.h"
#include "core/controls/ugui_event_listener.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "zorl/core/event.h"

REFLECT(DIYInputBox, HotFixBaseInheritMono, sendBtn, inputField, closeKeyBoardMask, transParent, transInput,
        transBottom, onSend, onSent, OpenBox, Init, SaveHeight, ClearContent, SetView, Close, SendBtnClick)

namespace {

// Width is counted as in GBK, where a Chinese character takes two and an ASCII letter one, so 200
// Chinese characters just fit. A text of 450 ASCII letters is too wide and is cut to 200.
constexpr int kWidestText = 400;
constexpr int kLengthAfterCut = 200;
constexpr const char* kTooLongTip = "31010000070";
// Keeps a whole number of lines from being lost to rounding.
constexpr float kLineTolerance = 0.01f;

void StoreSize(const char* key, const SceneObject& object) {
  Prefs::SetString(key, Format("({0:F1}, {1:F1})", object.SizeDelta().x, object.SizeDelta().y));
}

// Reads back what `StoreSize` wrote, such as "(300.0, 80.0)", and leaves the object alone unless
// both numbers parse.
void RestoreSize(const char* key, SceneObject& object) {
  const std::string stored = Prefs::GetString(key);
  // Without two characters for the brackets, the length passed to `substr` would underflow.
  if (stored.size() < 2) return;
  const std::vector<std::string> parts = Split(stored.substr(1, stored.size() - 2), ",");
  const auto width = TryParseDouble(parts.front()), height = TryParseDouble(parts.back());
  if (width && height) object.SetSizeDelta({*width, *height});
}

}  // namespace

void DIYInputBox::OnCreate() {
  HOTFIX();
  if (Screen::IsMatchedByHeight() && transInput->AnchorMin().x == transInput->AnchorMax().x) {
    // A fixed-width input keeps its share of the screen: on a screen 1.2 times the reference
    // width, 600 becomes 720. This must come before the template sizes are taken below, as all
    // growth starts from them.
    transInput->SetWidth(transInput->Size().x * Screen::Width() / Screen::kReferenceSize.x);
  }
  ifOriginalSize = transInput->SizeDelta();
  bottomOrginalSize = transBottom->SizeDelta();

  inputField->onValueChanged.Add(this, [this](const std::string&) { OnTextChanged(); });
  inputField->onEndEdit.Add(this, [this](const std::string& text) {
    JudgeTextLimitStatus(text);
    SaveHeight();
  });
  inputField->onSelect.Add(this, [this] { SetView(true, 0); });
  Zorl::CoreModule::Event::Subscribe(ID::ApplicationFocusChanged, this, &DIYInputBox::OnApplicationFocus);
}

void DIYInputBox::OnStart() {
  HOTFIX();
  UGUIEventListener::Get(closeKeyBoardMask)->onClick.Set(this, &DIYInputBox::Close);
}

void DIYInputBox::OpenBox(CommentType commentType) {
  HOTFIX(commentType);
  // Set before `Init`, which restores a stored size only for comments.
  type = commentType;
  SetActive(true);
  UGUIEventListener::Get(sendBtn)->onClick.Set(this, &DIYInputBox::SendBtnClick);
  Init();
  // Comes after `Init`, which hides the closing mask; selecting the field shows it again.
  inputField->Activate();
}

void DIYInputBox::Init() {
  HOTFIX();
  Layout::Rebuild();
  originalHeight = inputField->TextComponent()->FontSize() * inputField->TextComponent()->LineHeight();
  // Sizes by the text first, so that a stored comment size, restored next, has the last word.
  SetBottomStatus();
  SetHeight();
  BtnStatus(inputField->GetText());
  closeKeyBoardMask->SetActive(false);
}

void DIYInputBox::SaveHeight() {
  HOTFIX();
  StoreSize(kInputSizeKey, *transInput);
  StoreSize(kBottomSizeKey, *transBottom);
}

void DIYInputBox::SetHeight() {
  HOTFIX();
  if (type != CommentType::Comment) return;
  RestoreSize(kInputSizeKey, *transInput);
  RestoreSize(kBottomSizeKey, *transBottom);
}

void DIYInputBox::SetDefaultHeight() {
  HOTFIX();
  if (type == CommentType::Comment) Grow(0);
}

void DIYInputBox::ClearContent() {
  HOTFIX();
  inputField->SetText("");
}

void DIYInputBox::SetView(bool isKeyboardOn, float extraH) {
  HOTFIX(isKeyboardOn, extraH);
  closeKeyBoardMask->SetActive(isKeyboardOn);
  transParent->SetOffsetMin({0, isKeyboardOn ? extraH : 0});
  SetBottomStatus();
}

void DIYInputBox::Close() {
  HOTFIX();
  // Lowers the box before hiding it, so that it does not reopen at the raised position.
  SetView(false, 0);
  SetActive(false);
}

void DIYInputBox::SendBtnClick() {
  HOTFIX();
  SetDefaultHeight();
  // Listeners read the text from the field here, so it may be cleared only afterwards.
  onSend.Invoke();
  ClearContent();
  onSent.Invoke();
  Close();
}

void DIYInputBox::OnTextChanged() {
  HOTFIX();
  // Passes a copy, because the check may replace the field's text while it still uses its
  // argument.
  JudgeTextLimitStatus(std::string(inputField->GetText()));
  SetBottomStatus();
  BtnStatus(inputField->GetText());
}

void DIYInputBox::OnApplicationFocus(bool hasFocus) {
  HOTFIX(hasFocus);
  if (hasFocus) {
    // Passes a copy, since a text change can write to `recordContent` through
    // `JudgeTextLimitStatus`.
    inputField->SetText(std::string(recordContent));
  } else {
    recordContent = inputField->GetText();
  }
}

void DIYInputBox::JudgeTextLimitStatus(const std::string& text) {
  HOTFIX(text);
  recordContent = text;
  if (RuntimeTool::IsIllicitContent(text) || MiscUtils::GetStringLengthByGBK(text) <= kWidestText) return;
  Toast(kTooLongTip);
  inputField->SetText(Utf::Truncate(text, kLengthAfterCut));
}

void DIYInputBox::SetBottomStatus() {
  HOTFIX();
  // Negative until `Init` has run, so earlier changes do not resize anything.
  if (originalHeight <= 0) return;
  const int lines = FloorToInt(inputField->PreferredHeight() / originalHeight + kLineTolerance);
  Grow(originalHeight * (std::clamp(lines, 1, kMaxDisplayLineCount) - 1));
}

void DIYInputBox::Grow(float extra) {
  transBottom->SetSizeDelta(bottomOrginalSize + Vec2(0, extra));
  transInput->SetSizeDelta(ifOriginalSize + Vec2(0, extra));
}

void DIYInputBox::BtnStatus(const std::string& text) {
  HOTFIX(text);
  sendBtn->SetInteractable(!text.empty());
}
