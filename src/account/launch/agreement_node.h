#pragma once

#include "core/screens/node.h"

class Text;

/// Shows one agreement from the text table.
class AgreementNode : public Node {
 public:
  /// Without `isNeed`, it also links to the privacy policy's table.
  static void ShowAgreement(const std::string& title, const std::string& contentId, bool isNeed);
  static void ShowUserAgreement() { ShowAgreement("31001000120", "31001000130", true); }
  static void ShowPrivacyPolicy() { ShowAgreement("31001000140", "31001000150", false); }

 private:
  void OpenPrivacyTable();

  Ref<Text> title, agreementContentTxt;
  Ref<SceneObject> click;

  REFLECTED(AgreementNode)
};

/// Asks for consent at the first launch, before anything leaves the device.
class StartAgreementNode : public Node {
 public:
  /// `action` runs once the user has agreed.
  static void OpenStartAgreementNode(Callback<> action);

 private:
  void Accept();
  void Decline();

  Callback<> action;

  REFLECTED(StartAgreementNode)
};
