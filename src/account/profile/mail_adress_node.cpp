/*
 * Fetches a saved address into the form, checks what the user enters and sends it back, for the
 * address type and record named in the options. Load must run after opening, as both requests take
 * their target from those options. Save either sends at once or first fills a confirmation panel;
 * success runs the opener's action and closes the node, while a lost request leaves the form open
 * for another try.
 */
#include "account/profile/mail_adress_node.h"

#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"

REFLECT(MailAdressNode, Node, receiver, phone, adress, postCode, saveBtn, addressConfirmPanl, receiverTxt, phoneTxt,
        addressTxt, RefreshButton, HintAtReceiverLength, HintAtAddressLength, Save, RequestUserMailAddressC2S)

using namespace protocol;

namespace {

constexpr int kLongReceiver = 10, kLongAddress = 60;

}  // namespace

void MailAddressManager::Open(Options options) { NodeManager::OpenNode<MailAdressNode>()->Load(std::move(options)); }

void MailAdressNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_QUERY_USER_ADDRESS_S2C, &MailAdressNode::ShowAddress);
  ResultRoute& saving = MessageRoutes::ResultOf(REQUEST_USER_MAIL_ADDRESS_C2S);
  saving.succeeded.Add(this, &MailAdressNode::ResetAddress);
  saving.lost.Add(this, [](const auto&) { Toast("地址没能保存，请稍后重试"); });
  // Sets the save button from the fields as they are at the start, before any edit.
  RefreshButton();
}

void MailAdressNode::Load(MailAddressManager::Options chosenOptions) {
  HOTFIX(chosenOptions);
  options = std::move(chosenOptions);
  RequestQueryUserAddress_C2S request;
  request.set_addresstypeenum(options.addressTypeEnum);
  request.set_recordid(options.recodeId);
  MessageProcessor::SendHttpMessage(request);
}

void MailAdressNode::ShowAddress(const Msg_S2C& message) {
  HOTFIX(message);
  const RequestQueryUserAddress_S2C& saved = message.requestqueryuseraddress();
  // A phone of 0 means no address is saved, so the fields are left alone instead of showing "0".
  if (saved.phone() == 0) return;
  receiver->SetText(saved.name());
  phone->SetText(std::to_string(saved.phone()));
  adress->SetText(saved.address());
  postCode->SetText(saved.postalcode());
}

void MailAdressNode::RefreshButton() {
  // The postal code is optional and so does not hold the button back.
  saveBtn->SetInteractable(!receiver->GetText().empty() && !phone->GetText().empty() && !adress->GetText().empty());
}

void MailAdressNode::HintAtReceiverLength(const std::string& text) {
  // Only a hint: the tenth character sets it off, and the text is not cut.
  if (Utf::Length(text) >= kLongReceiver) Toast("收件人姓名输入字数请保持在10字符以内");
}

void MailAdressNode::HintAtAddressLength(const std::string& text) {
  if (Utf::Length(text) >= kLongAddress) Toast("详细地址输入字数请保持在60字符以内");
}

void MailAdressNode::Save() {
  HOTFIX();
  if (!RuntimeTool::IsRightTelNum(phone->GetText())) return Toast("31001000410");
  if (!postCode->GetText().empty() && !RuntimeTool::IsPostalcode(postCode->GetText())) return Toast("邮编输入有误");
  // With double confirmation nothing is sent here; the panel shows copies of the fields and the
  // request waits for a separate call.
  if (!options.isDoubleConfirm) return RequestUserMailAddressC2S();
  receiverTxt->SetText(receiver->GetText());
  phoneTxt->SetText(phone->GetText());
  addressTxt->SetText(adress->GetText());
  addressConfirmPanl->SetActive(true);
}

void MailAdressNode::RequestUserMailAddressC2S() {
  HOTFIX();
  RequestUserMailAddress_C2S request;
  request.set_name(receiver->GetText());
  // Relies on Save having checked the number. The values come from the input fields again, not
  // from the panel's copies.
  request.set_phone(ParseLong(phone->GetText()));
  request.set_address(adress->GetText());
  // An empty code leaves the field unset instead of sending an empty string.
  if (!postCode->GetText().empty()) request.set_postalcode(postCode->GetText());
  request.set_addresstypeenum(options.addressTypeEnum);
  request.set_recordid(options.recodeId);
  MessageProcessor::SendHttpMessage(request, true);
}

void MailAdressNode::ResetAddress(const CommonResult_S2C& result) {
  HOTFIX(result);
  if (options.isUseCommonTips) Toast("31038000130");
  // The opener's action runs while this node is still open.
  options.editorAction();
  Close();
}
