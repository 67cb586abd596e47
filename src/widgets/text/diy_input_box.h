#pragma once

#include "util/hot_fix.h"

class Button;
class InputField;

enum class CommentType { Comment, Revert };

/// The box at the foot of the screen in which a comment or a reply is written; in a template, `<CommentBox>`.
/// It grows with its text, checks it, and leaves the sending to its screen.
class DIYInputBox : public HotFixBaseInheritMono {
 public:
  static constexpr int kMaxDisplayLineCount = 4;
  /// The settings that hold the sizes of a kept draft.
  static constexpr const char* kInputSizeKey = "InputFieldHeight";
  static constexpr const char* kBottomSizeKey = "TransBottom";

  void OpenBox(CommentType commentType);
  void Init();
  void SaveHeight();
  void ClearContent();
  /// With the keyboard on, a tap outside closes the box, and it is raised by `extraH`.
  void SetView(bool isKeyboardOn, float extraH);
  void Close();
  void SendBtnClick();

  Ref<InputField> inputField;
  /// The text is to be sent, and is still in the field.
  Signal<> onSend;
  /// After that, when the field has been emptied.
  Signal<> onSent;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnTextChanged();
  void OnApplicationFocus(bool hasFocus);
  void JudgeTextLimitStatus(const std::string& text);
  void SetBottomStatus();
  void SetHeight();
  void SetDefaultHeight();
  void Grow(float extra);
  void BtnStatus(const std::string& text);

  Ref<Button> sendBtn;
  Ref<SceneObject> closeKeyBoardMask, transParent, transInput, transBottom;

  /// The height of one line.
  float originalHeight = -1;
  std::string recordContent;
  /// The template's sizes, to which growth is added.
  Vec2 ifOriginalSize{0}, bottomOrginalSize{0};
  CommentType type = CommentType::Comment;

  REFLECTED(DIYInputBox)
};
