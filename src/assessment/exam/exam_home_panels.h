#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Button;
class CommonAnimationNew;
class Text;
class VSRTAuthenticationNode;

namespace UGUIExtend {
class Timer;
}

// The panels of the exam's home that lead into the paper, and its questions and answers.

/// The payment step of a sign-up: free while the account has free sign-ups left, otherwise the exam's price.
class SignUpPaymentPanl : public HotFixBaseInheritMono {
 public:
  void Open();

 private:
  void OnCreate() override;
  void ShowPrice(const protocol::Msg_S2C& message);
  void ApplyPayBtnClick();
  void ShowNotice();

  Ref<VSRTAuthenticationNode> node;
  Ref<Button> examNoticeBtn, applyBtn;
  Ref<Text> moneyTxt, numText;
  Ref<SceneObject> halfPriceObj;
  std::optional<protocol::SkuRecord> skuRecord;
  bool isAwaitingPrice = false;

  REFLECTED(SignUpPaymentPanl)
};

/// The exam's questions and answers, from "VSRTQAConfig".
class CommonQuestionPanl : public HotFixBaseInheritMono {
 private:
  void OnStart() override;

  Ref<VSRTAuthenticationNode> baseNode;
  Ref<SceneObject> cellPrefab, contentPar, boldTextPrefab, normalTextPrefab, imagePrefab;

  REFLECTED(CommonQuestionPanl)
};

/// The instructions before a paper, with the language shown and a countdown before the candidate may start.
class ExamInstructionsPanl : public HotFixBaseInheritMono {
 private:
  void OnStart() override;
  void OnDisable() override;
  void ChangeLanguage();
  void ShowLanguage();
  void Confirm();

  Ref<VSRTAuthenticationNode> node;
  Ref<Button> confirmBtn, changeCAEBtn;
  Ref<UGUIExtend::Timer> countdownTimer;
  /// The two labels of the language switch: the one chosen comes in with its first point track, and the other goes
  /// with its second.
  Ref<CommonAnimationNew> chineseAnim, tweLanguAnim;
  std::vector<Ref<SceneObject>> canvasGroups;
  protocol::VsrtExamLanguage curLanguage = protocol::CHINESE;
  int defaultNum = 1;
  bool isStarted = false;

  REFLECTED(ExamInstructionsPanl)
};

/// Asks for the camera, which watches the candidate during the paper, and then hands over to the instructions.
class GetPermissionPanl : public HotFixBaseInheritMono {
 public:
  /// The system's answer: "True" if granted.
  void OnPermission(const std::string& granted);

 private:
  void OnCreate() override;
  void Confirm();
  void ReadCameras();
  void HandOver();
  void OnFocus(bool hasFocus);

  Ref<Button> confirmBtn, cancelBtn;
  Ref<SceneObject> examInstructionsPanl;
  std::vector<std::string> devices;
  bool isLeavl = false;

  REFLECTED(GetPermissionPanl)
};
