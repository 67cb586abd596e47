#pragma once

#include "core/platform/photo_pick_tools.h"
#include "core/screens/secondary_window.h"
#include "net/protocol/protocol.h"

class Image;
class InputField;
class Text;

/// A sheet of toggles, each named after the value that it stands for: those of its template, and one for each row of
/// its table. Under a `ToggleGroup` one can be chosen, else any number.
class ChoicePanl : public SecondaryWindow {
 public:
  using ChoiceCallback = Callback<const std::string&>;

  /// Values are joined by commas, in and out.
  void OpenPanl(const std::string& chosen, ChoiceCallback confirmed);

 private:
  void OnCreate() override;
  void ConfirmBtnClick();

  Ref<SceneObject> itemParent;
  OptionalRef<SceneObject> itemPfb;
  std::string table, nameColumn, iconColumn;
  ChoiceCallback onConfirmed;

  REFLECTED(ChoicePanl)
};

/// Edits the profile. Leaving saves the changes; a new avatar is saved by itself, as soon as it is picked.
class PersionalDataNode : public Node, public AvatarScreen {
 public:
  void Init() override;
  void PhysicClose() override;
  void OpenProfession();
  void OpenEducation();
  void OpenHobby();

  void SetHeadImg(const SpritePtr& sprite, bool isNew) override;
  void SetSomethingChangeStatus(bool isChanged) override { isSomethingChange = isChanged; }

 private:
  void Refresh();
  void ShowDraft();
  /// Opens `panel`, and has `apply` write the choice into the draft.
  void Choose(const Ref<ChoicePanl>& panel, const std::string& chosen, std::function<void(const std::string&)> apply);
  void OpenSex();
  void OpenHandedness();
  void OpenBirthday();
  void OpenPhotoMenu();
  void OpenAddress();
  void OnNickNameChanged();
  void CheckText(const std::string& text);

  void Save();
  void OnSaved(const protocol::CommonResult_S2C& result);
  void OnSaveFailed();

  Ref<ChoicePanl> sexSelectPanl, professionPanl, educationPanl, hobbyPanl, handednessPanl;
  Ref<InputField> nickNameInput, cityInput;
  Ref<Image> headImg;
  Ref<Text> sexTxt, birthdayTxt, professionTxt, educationTxt, hobbyText, handednessText;
  Ref<SceneObject> cantNull;

  /// What will be saved, but for the two inputs.
  protocol::SimpleUserInfo draft;
  bool isSomethingChange = false, isSaving = false;

  REFLECTED(PersionalDataNode)
};
