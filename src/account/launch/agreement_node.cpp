/*
 * Shows the agreement texts and asks for consent at the first launch. `AgreementLinks` forwards a
 * template's buttons to the same static methods that other code calls. Accepting records the
 * choice and then runs the stored callback; declining quits.
 */
#include "account/launch/agreement_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/eternal_game_object.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "engine/engine.h"
#include "engine/io/prefs.h"
#include "engine/ui/text.h"

REFLECT(AgreementNode, Node, title, agreementContentTxt, click, OpenPrivacyTable)

void AgreementNode::ShowAgreement(const std::string& title, const std::string& contentId, bool isNeed) {
  HOTFIX_STATIC(title, contentId, isNeed);
  const Ref<AgreementNode> node = NodeManager::OpenFloatNode<AgreementNode>();
  node->title->SetText(Tr(title));
  node->agreementContentTxt->SetText(Tr(contentId));
  // Hidden for the user agreement, which passes true, and shown for the privacy policy, which
  // passes false.
  node->click->SetActive(!isNeed);
}

void AgreementNode::OpenPrivacyTable() {
  HOTFIX();
  ThirdPartySdkManager::Instance()->OpenURL(ConstantUtils::WebAddTessary() + "privacy-polic-tabley.html");
}

/// Lets a template's buttons open the two agreements.
class AgreementLinks : public Component {
  void ShowUserAgreement() { AgreementNode::ShowUserAgreement(); }
  void ShowPrivacyPolicy() { AgreementNode::ShowPrivacyPolicy(); }

  REFLECTED(AgreementLinks)
};

REFLECT(AgreementLinks, Component, ShowUserAgreement, ShowPrivacyPolicy)

REFLECT(StartAgreementNode, Node, Accept, Decline)

void StartAgreementNode::OpenStartAgreementNode(Callback<> action) {
  HOTFIX_STATIC(action);
  NodeManager::OpenFloatNode<StartAgreementNode>()->action = std::move(action);
}

void StartAgreementNode::Accept() {
  HOTFIX();
  // A second tap during closing must stop here, since the first has already emptied `action`.
  if (IsLeaving()) return;
  Prefs::SetInt(ConstantUtils::FirstRunKey, 0);
  Prefs::SetInt(ConstantUtils::ActrivePrivacy, 0);
  EternalGameObject::Instance()->firstRun = true;
  // Runs after the preferences and `firstRun` are set, so the callback sees them. The exchange
  // empties the member before the call.
  std::exchange(action, {})();
  Close(true);
}

void StartAgreementNode::Decline() {
  HOTFIX();
  // Neither preference is written and `action` does not run.
  Engine::Quit();
}
