#pragma once

#include "core/screens/node.h"

class Button;
class InputField;

/// The form in which a research team applies to work with the reading lab.
class LabCooperationInfoPanl : public HotFixBaseInheritMono {
 public:
  void JudgeBtnStatus();
  /// Cuts a text that is over its field's limit, after saying so.
  void WordLimit(const Ref<InputField>& inputField, bool synopsis);
  void RequestApplyFutureLabC2S();
  void SetDefaultInfo();
  void Close();

 protected:
  void OnStart() override;
  void OnDisable() override { SetDefaultInfo(); }

 private:
  std::vector<Ref<InputField>> Required() const;

  Ref<InputField> teamInput, titleInput, directionInput, synopsisInput, principalInput, remarkInput, contactWayInput;
  Ref<Button> joinBtn;

  REFLECTED(LabCooperationInfoPanl)
};

/// The reading lab: what it does, its poster to share, and the way to apply.
class ReadLabCooperationNode : public Node {
 public:
  void Init() override;
  /// The application has been taken.
  void Result();

 private:
  void ShareBtnClick();
  void ApplyClick();

  Ref<LabCooperationInfoPanl> labCooperationInfoPanl;
  Ref<SceneObject> cooperationResultPanl;

  REFLECTED(ReadLabCooperationNode)
};
