/*
 * Collects a request for an invoice and sends it. When the form opens it asks the server for the
 * orders that can be invoiced and, once they arrive, takes all of them as chosen. Two panels
 * refine the request: ChooseInvoicePanl reports the ticked orders and their total back to the
 * form, while MoreContentPanl stores the firm's optional details, which the form reads when it
 * sends. Every change that matters runs JudgeBtnStatus, which alone decides whether the commit
 * button can be pressed. A successful answer closes the form.
 */
#include "membership/invoices/invoice_written_node.h"

#include <cmath>

#include "core/assets/multilingual_manager.h"
#include "core/misc_utils.h"
#include "core/screens/secondary_window.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/invoices/invoice_texts.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/protocol/invoice_fields.h"

using namespace protocol;

namespace {

// Both the phone fields' character limit and the exact length a number must have, so a number is
// complete only when it fills its field.
constexpr int kPhoneLength = InvoiceFields::kPhone;
// The address, phone, bank, account and remark of MoreContentPanl. Keep it equal to the number of
// fields counted in its ConfirmBtnClick.
constexpr int kFirmDetails = 5;

std::string Money(int64_t cents) { return InvoiceTexts::Yuan(cents) + "元"; }

}  // namespace

REFLECT(ChooseInvoiveItem, HotFixBaseInheritMono, toggle, panl, timeTxt, titleTxt, moneyTxt, ToggleClick)

void ChooseInvoiveItem::InitData(const InvoiceContentInfo& info, bool isChosen) {
  HOTFIX(info, isChosen);
  outTradeNo = info.outtradeno();
  // Goes through TotalCents even for one amount, so that a row rounds exactly as the form's own
  // total does.
  cents = InvoiceTexts::TotalCents({info.totalmoney()});
  timeTxt->SetText(InvoiceTexts::Time(info.createtime()));
  titleTxt->SetText(info.ordername());
  moneyTxt->SetText(Money(cents));
  // Set without notifying, as a change notice could make the panel add up its rows while InitData
  // is still building them.
  toggle->SetIsOnWithoutNotify(isChosen);
}

void ChooseInvoiveItem::ToggleClick(bool isOn) {
  HOTFIX(isOn);
  // The panel adds up all rows again instead of adjusting a running sum, so the new state of this
  // one toggle is not needed here.
  panl->SetTottleMoney();
}

REFLECT(ChooseInvoicePanl, HotFixBaseInheritMono, baseNode, invoiceItemPfb, invoiceItemPar, normalContent,
        nullTipContent, singleOpenTog, tottleMoney, ConfirmBtnClick)

void ChooseInvoicePanl::InitData(const std::vector<InvoiceContentInfo>& infos) {
  HOTFIX(infos);
  // Right after a confirm the ticks stay as confirmed; otherwise the rows are built afresh.
  if (!isSaveChoose || list.size() != infos.size()) {
    Clear();
    for (const InvoiceContentInfo& info : infos) {
      const Ref<ChooseInvoiveItem> row = Instantiate(invoiceItemPfb, invoiceItemPar);
      row->SetActive(true);
      row->InitData(info, true);
      list.push_back(row);
    }
  }
  // The confirm counts for one opening only; the next needs a confirm of its own to keep the
  // ticks.
  isSaveChoose = false;
  normalContent->SetActive(!infos.empty());
  nullTipContent->SetActive(infos.empty());
  // Comes after the rows are settled, since the total is read from their toggles.
  SetTottleMoney();
  GetComponent<SecondaryWindow>()->SetActive(true);
}

void ChooseInvoicePanl::SetTottleMoney() {
  HOTFIX();
  int64_t cents = 0;
  for (const Ref<ChooseInvoiveItem>& row : list) {
    if (row->toggle->IsOn()) cents += row->cents;
  }
  tottleMoney->SetText(Money(cents));
}

// Turns the ticks into the form's choice: with 2 of 3 rows ticked the form receives the counts 3
// and 2, the two order numbers and their sum. With none ticked it receives a count of 0, which
// disables its commit button.
void ChooseInvoicePanl::ConfirmBtnClick() {
  HOTFIX();
  orderNum.clear();
  int64_t cents = 0;
  for (const Ref<ChooseInvoiveItem>& row : list) {
    if (!row->toggle->IsOn()) continue;
    orderNum.push_back(row->outTradeNo);
    cents += row->cents;
  }
  // Taken over only on confirm. Until then the request uses the field's initial value, true.
  isSingleOpen = singleOpenTog->IsOn();
  isSaveChoose = true;
  baseNode->SetInvoceContentInfo(static_cast<int>(list.size()), static_cast<int>(orderNum.size()), orderNum);
  baseNode->SetTottleMoney(cents);
  GetComponent<SecondaryWindow>()->Close();
}

void ChooseInvoicePanl::Clear() {
  HOTFIX();
  // Destroys the whole row object, not just this component. The list is emptied along with it, so
  // that later totals do not touch destroyed rows.
  for (const Ref<ChooseInvoiveItem>& row : list) row->Host()->Destroy();
  list.clear();
}

REFLECT(MoreContentPanl, HotFixBaseInheritMono, baseNode, componyAddress, componyPhone, openRank, openRankId, remark,
        addressRamainWords, openRankRemaindWords, remarkRemaindWords, ConfirmBtnClick)

namespace {

/// A field of the panel with a counter: its limit in characters, and twice that in width, as a Chinese character
/// counts two.
struct Counted {
  Ref<InputField> input;
  Ref<Text> counter;
  int characters;
};

}  // namespace

void MoreContentPanl::OnCreate() {
  using namespace InvoiceFields;
  componyPhone->SetCharacterLimit(kPhone);
  openRankId->SetCharacterLimit(kBankAccount);
  for (const Counted& field :
       {Counted{componyAddress, addressRamainWords, int{kFirmAddress}},
        Counted{openRank, openRankRemaindWords, int{kBankName}}, Counted{remark, remarkRemaindWords, int{kRemark}}}) {
    field.input->SetCharacterLimit(field.characters);
    // Fills the counter before anything is typed, so that it starts with the full allowance.
    Remind("", field.counter, 2 * field.characters, field.characters);
    // The handler captures the field by value, because the list it is looped over is a temporary
    // that ends with the loop.
    field.input->onValueChanged.Add(this, [field](const std::string& text) {
      Remind(text, field.counter, 2 * field.characters, field.characters);
    });
  }
  componyPhone->onEndEdit.Add(this, [](const std::string& text) {
    // Only a warning when the user leaves the field; ConfirmBtnClick is what holds back a number
    // of the wrong length.
    if (Utf::Length(text) != kPhoneLength) Toast(Tr("31001000410"));
  });
}

void MoreContentPanl::Remind(const std::string& text, const Ref<Text>& counter, int width, int characters) {
  // With 20 characters and a width of 40, five Chinese characters are 10 wide and the counter
  // reads "15/20". Text beyond the width leaves the counter at its last value.
  if (MiscUtils::GetStringLengthByGBK(text) > width) return;
  counter->SetText(Format("{0}/{1}", characters - static_cast<int>(Utf::Length(text)), characters));
}

void MoreContentPanl::OnEnable() {
  // Until the first confirm, the panel opens empty.
  if (isSaveChoose) return;
  for (const Ref<InputField>& input : {componyAddress, componyPhone, openRank, openRankId, remark}) input->SetText("");
}

void MoreContentPanl::ConfirmBtnClick() {
  HOTFIX();
  // The phone is optional, so an empty one passes. A partial one stops here, before any of the
  // details are stored.
  if (!componyPhone->GetText().empty() && Utf::Length(componyPhone->GetText()) != kPhoneLength)
    return Toast(Tr("31001000410"));
  // Nothing is sent from here: the details wait in invoiceFirmData until the form builds its
  // request.
  invoiceFirmData.set_firmaddress(componyAddress->GetText());
  invoiceFirmData.set_firmphone(componyPhone->GetText());
  invoiceFirmData.set_bankname(openRank->GetText());
  invoiceFirmData.set_bankaccount(openRankId->GetText());
  invoiceFirmData.set_parameter(remark->GetText());
  isSaveChoose = true;
  // With only the address and the remark filled in, the form is told 2 of 5.
  const int filled =
      static_cast<int>(std::ranges::count_if(std::array{componyAddress, componyPhone, openRank, openRankId, remark},
                                             [](const Ref<InputField>& input) { return !input->GetText().empty(); }));
  baseNode->SetMoreContentInfo(kFirmDetails, filled);
  GetComponent<SecondaryWindow>()->Close();
}

REFLECT(InvoiceWrittenNode, Node, commitBtn, companyNameObj, companyDutyObj, personNameObj, loading, companyTog,
        personTog, companyNameInput, personNameInput, companyDutyInput, mailAddressInput, contratInput, phoneInput,
        email, note, moreContentTxt, invoiceContentTxt, tottleMoney, moreContentPanl, chooseInvoicePanl,
        RequestWriteInvoiceC2S, OpenChooser, OpenMoreContent)

void InvoiceWrittenNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_INVOICE_CONTENT_S2C, [this](const Msg_S2C& msg) {
    InitIvoiceContentInfo(msg.requestinvoicecontent());
  });
  // The framework shows the tip and lists the invoices again; the form has done its work.
  MessageRoutes::ResultOf(REQUEST_WRITE_INVOICE_C2S).succeeded.Add(this, [this](const auto&) { Close(true); });
  companyTog->onValueChanged.Add(this, &InvoiceWrittenNode::CompanyTog);
  personTog->onValueChanged.Add(this, &InvoiceWrittenNode::PersonTog);
  phoneInput->onEndEdit.Add(this, &InvoiceWrittenNode::PhoneEndEdit);
  email->onEndEdit.Add(this, &InvoiceWrittenNode::EmailEndEdit);
  // The note is left out because the commit button does not depend on it. All the fields listed
  // here do count towards it.
  for (const Ref<InputField>& input :
       {companyNameInput, companyDutyInput, personNameInput, mailAddressInput, contratInput, phoneInput, email}) {
    input->onValueChanged.Add(this, [this](const std::string&) { JudgeBtnStatus(); });
  }
  using namespace InvoiceFields;
  for (const auto& [input, limit] : {std::pair{companyNameInput, kName},
                                     {personNameInput, kName},
                                     {companyDutyInput, kTaxNumber},
                                     {mailAddressInput, kMailAddress},
                                     {contratInput, kName},
                                     {phoneInput, kPhone},
                                     {email, kEmail},
                                     {note, kNote}})
    input->SetCharacterLimit(static_cast<int>(limit));
  // Set here and not in Open, which resets the orders and the total but leaves the confirmed
  // details and their count alone.
  SetMoreContentInfo(kFirmDetails, 0);
}

void InvoiceWrittenNode::Open() {
  HOTFIX();
  Node::Open();
  // Clears the choice of an earlier opening, which also keeps the commit button disabled until the
  // reply brings orders.
  SetInvoceContentInfo(0, 0, {});
  SetTottleMoney(0);
  MessageProcessor::SendHttpMessage(REQUEST_INVOICE_CONTENT_C2S);
}

void InvoiceWrittenNode::InitIvoiceContentInfo(const RequestInvoiceContent_S2C& reply) {
  HOTFIX(reply);
  loading->SetActive(false);
  // Kept for the chooser, which builds its rows from this list when it is opened.
  invoiceContents.assign(reply.invoicecontentinfo().begin(), reply.invoicecontentinfo().end());
  std::vector<std::string> orders, amounts;
  for (const InvoiceContentInfo& info : invoiceContents) {
    orders.push_back(info.outtradeno());
    amounts.push_back(info.totalmoney());
  }
  // Everything starts out chosen: three orders give the counts 3 and 3, so the user can send
  // without ever opening the chooser.
  SetInvoceContentInfo(static_cast<int>(orders.size()), static_cast<int>(orders.size()), orders);
  SetTottleMoney(InvoiceTexts::TotalCents(amounts));
}

void InvoiceWrittenNode::SetInvoceContentInfo(int tottleCount, int chooseCounts,
                                              const std::vector<std::string>& orderNum) {
  HOTFIX(tottleCount, chooseCounts, orderNum);
  // The reset, the reply and the chooser all come through here, so the order numbers that are sent
  // and the count that enables the button change together. Callers pass the size of orderNum as
  // chooseCounts.
  outTradeNoList = orderNum;
  invoiceContentChooseNum = chooseCounts;
  invoiceContentTxt->SetText(Format(Tr("31018000550"), tottleCount, chooseCounts));
  JudgeBtnStatus();
}

void InvoiceWrittenNode::SetTottleMoney(int64_t cents) {
  HOTFIX(cents);
  tottleMoney->SetText(Money(cents));
}

void InvoiceWrittenNode::SetMoreContentInfo(int tottleCount, int chooseCounts) {
  HOTFIX(tottleCount, chooseCounts);
  moreContentTxt->SetText(Format(Tr("31018000540"), tottleCount, chooseCounts));
}

void InvoiceWrittenNode::CompanyTog(bool isOn) {
  HOTFIX(isOn);
  // JudgeBtnStatus reads this to decide which name fields are required, so it is set before the
  // button is judged again.
  requestEnum = FIRM;
  companyNameObj->SetActive(true);
  companyDutyObj->SetActive(true);
  personNameObj->SetActive(false);
  JudgeBtnStatus();
}

void InvoiceWrittenNode::PersonTog(bool isOn) {
  HOTFIX(isOn);
  requestEnum = PERSON;
  companyNameObj->SetActive(false);
  companyDutyObj->SetActive(false);
  personNameObj->SetActive(true);
  JudgeBtnStatus();
}

void InvoiceWrittenNode::PhoneEndEdit(const std::string& text) {
  HOTFIX(text);
  // The text stays as typed. The button makes the same check itself and stays disabled meanwhile.
  if (Utf::Length(text) != kPhoneLength) Toast(Tr("31001000410"));
}

void InvoiceWrittenNode::EmailEndEdit(const std::string& text) {
  HOTFIX(text);
  if (!InvoiceTexts::JudgeEmailAddress(text)) Toast(Tr("31018000330"));
}

void InvoiceWrittenNode::JudgeBtnStatus() {
  HOTFIX();
  const auto has = [](const Ref<InputField>& input) { return !input->GetText().empty(); };
  // A person needs only a name, a firm both a name and a tax number. What was typed for the other
  // kind does not count.
  const bool hasName = requestEnum == PERSON ? has(personNameInput) : has(companyNameInput) && has(companyDutyInput);
  // Worked out afresh from the fields each time, so the order in which they are filled does not
  // matter. The optional details and the note play no part.
  const bool isReady = hasName && invoiceContentChooseNum >= 1 && has(mailAddressInput) && has(contratInput) &&
                       Utf::Length(phoneInput->GetText()) == kPhoneLength &&
                       InvoiceTexts::JudgeEmailAddress(email->GetText());
  commitBtn->GetComponent<Button>()->SetInteractable(isReady);
}

void InvoiceWrittenNode::OpenChooser() {
  HOTFIX();
  // Before the reply has arrived the list is empty, and the chooser shows its empty notice.
  chooseInvoicePanl->InitData(invoiceContents);
}

void InvoiceWrittenNode::OpenMoreContent() {
  HOTFIX();
  // Activating the panel runs its OnEnable, which empties the fields as long as nothing has been
  // confirmed.
  moreContentPanl->SetActive(true);
}

// Gathers the request from the form and both panels without checking it again; the conditions are
// those that JudgeBtnStatus sets for the button.
void InvoiceWrittenNode::RequestWriteInvoiceC2S() {
  HOTFIX();
  RequestWriteInvoice_C2S request;
  request.set_invoicerequest(requestEnum);
  for (const std::string& order : outTradeNoList) request.add_outtradeno(order);
  InvoiceBaseInfo& base = *request.mutable_invoicebaseinfo();
  base.set_address(mailAddressInput->GetText());
  base.set_name(contratInput->GetText());
  base.set_phone(phoneInput->GetText());
  base.set_email(email->GetText());
  base.set_enote(note->GetText());
  InvoiceFirmData& firm = *request.mutable_invoicefirmdata();
  // The assignment replaces the whole message, so it must come before the three names and numbers
  // below, which it would otherwise wipe out.
  firm = moreContentPanl->invoiceFirmData;
  // The person's and the firm's fields are both sent as they stand; the request's type says which
  // kind is meant.
  firm.set_personname(personNameInput->GetText());
  firm.set_firmname(companyNameInput->GetText());
  firm.set_firmtfn(companyDutyInput->GetText());
  request.set_iseachopen(chooseInvoicePanl->isSingleOpen);
  MessageProcessor::SendHttpMessage(request);
}
