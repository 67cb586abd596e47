/*
 * Shows the invoices a user has asked for and, on request, one of them in full. Opening the list
 * sends a request, and the handlers registered in Init take the answer: a reply rebuilds the rows
 * through InitList, a failure swaps the loading sign for the failure sign. Each row keeps its own
 * copy of its invoice and hands it to the detail page, which therefore needs no request of its
 * own.
 */
#include "membership/invoices/invoice_list_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/hooks/account_hooks.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "membership/invoices/invoice_texts.h"
#include "membership/invoices/invoice_written_node.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"

using namespace protocol;

namespace {

/// A text id whose text is a pattern, or the pattern itself where the table has none.
std::string TextOr(const std::string& id) {
  const std::string text = Tr(id);
  return text.empty() ? id : text;
}

}  // namespace

REFLECT(InvoiceItem, HotFixBaseInheritMono, timeTxt, titleTxt, moneyTxt, OpenInvoiceDetail)

void InvoiceItem::InitData(const InvoiceInfo& info) {
  HOTFIX(info);
  // Copied, because the row needs the invoice when it is tapped, long after the reply that held it
  // is gone.
  invoiceInfo = info;
  timeTxt->SetText(InvoiceTexts::Time(info.createtime()));
  moneyTxt->SetText(Format(TextOr("{0}元"), info.totalmoney()));
  // The title gives the number of orders, not their names: "甲,乙," counts as 2.
  titleTxt->SetText(Format(Tr("31018000620"), InvoiceTexts::OrderNames(info.ordername()).size()));
}

void InvoiceItem::OpenInvoiceDetail() {
  HOTFIX();
  if (const auto detail = NodeManager::OpenNode<InvoiceDetailNode>()) detail->OpenDetailNode(invoiceInfo);
}

REFLECT(ServicePanl, HotFixBaseInheritMono, confirmBtn)

REFLECT(InvoiceListNode, Node, normalContent, nullTipContent, loading, failed, servicePanl, invoiceItemPfb,
        inviceItemPre, OpenWritten, ShowNotice, Open)

void InvoiceListNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(
      this, REQUEST_INVOICE_INFO_S2C, [this](const Msg_S2C& msg) { InitList(msg.requestinvoiceinfo().invoiceinfo()); });
  // Only the two signs change here, so rows from an earlier reply stay in place behind the
  // failure.
  MessageRoutes::ResultOf(REQUEST_INVOICE_INFO_C2S).failed.Add(this, [this] {
    loading->SetActive(false);
    failed->SetActive(true);
  });
}

void InvoiceListNode::Open() {
  HOTFIX();
  Node::Open();
  loading->SetActive(true);
  failed->SetActive(false);
  MessageProcessor::SendHttpMessage(REQUEST_INVOICE_INFO_C2S);
}

// Can run more than once for one opening, as any reply of this type lands here. It therefore also
// clears an earlier failure and starts from an empty list.
void InvoiceListNode::InitList(const google::protobuf::RepeatedPtrField<InvoiceInfo>& infos) {
  HOTFIX(infos);
  loading->SetActive(false);
  failed->SetActive(false);
  nullTipContent->SetActive(infos.empty());
  normalContent->SetActive(!infos.empty());
  for (const Ref<SceneObject>& row : inviceItemPre->Children()) {
    // The template row lives among the rows it is copied into. Destroying it would leave nothing
    // to instantiate from.
    if (row != invoiceItemPfb->Host()) row->Destroy();
  }
  for (const InvoiceInfo& info : infos) {
    const Ref<InvoiceItem> row = Instantiate(invoiceItemPfb, inviceItemPre);
    row->SetActive(true);
    row->InitData(info);
  }
}

void InvoiceListNode::OpenWritten() {
  HOTFIX();
  NodeManager::OpenNode<InvoiceWrittenNode>();
}

void InvoiceListNode::ShowNotice() {
  HOTFIX();
  AccountHooks::Current().showAgreement("31018000120", "31018000130", true);
}

REFLECT(InvoiceDetailNode, Node, personName, companyName, companyDuty, companyAddress, companyPhone, companyOpenBank,
        openBankID, remark, invioceContent, tottleMoney, isSingleOpen, applyTime, mailAddress, contactName, phone,
        personNameObj, companyNameObj, companyDutyObj, remarkRect)

void InvoiceDetailNode::OpenDetailNode(const InvoiceInfo& info) {
  // Sets every text and every visibility on each call, so nothing of a previously shown invoice
  // remains when the page is reused.
  HOTFIX(info);
  const InvoiceFirmData& firm = info.invoicefirmdata();
  personName->SetText(firm.personname());
  companyName->SetText(firm.firmname());
  companyDuty->SetText(firm.firmtfn());
  // What the applicant left out is left out here too, rather than shown as an empty line.
  for (const auto& [value, text] : {std::pair{companyAddress, firm.firmaddress()},
                                    {companyPhone, firm.firmphone()},
                                    {companyOpenBank, firm.bankname()},
                                    {openBankID, firm.bankaccount()}}) {
    value->SetText(text);
    // The parent is switched rather than the text alone, so that whatever else stands in that row
    // disappears with it.
    value->Host()->Parent()->SetActive(!text.empty());
  }
  remark->SetText(firm.parameter());
  remarkRect->SetActive(!firm.parameter().empty());
  invioceContent->SetText(Join(InvoiceTexts::OrderNames(info.ordername()), "\n"));
  mailAddress->SetText(info.invoicebaseinfo().address());
  contactName->SetText(info.invoicebaseinfo().name());
  phone->SetText(info.invoicebaseinfo().phone());
  tottleMoney->SetText(Format(TextOr("{0}元"), info.totalmoney()));
  isSingleOpen->SetText(Tr(info.iseachopen() ? "31002000150" : "31002000160"));
  applyTime->SetText(InvoiceTexts::Time(info.createtime()));
  // Any request that is not PERSON is laid out as a firm's. The names of both kinds were filled in
  // above; only the matching ones are shown.
  const bool isPerson = info.invoicerequest() == PERSON;
  personNameObj->SetActive(isPerson);
  companyNameObj->SetActive(!isPerson);
  companyDutyObj->SetActive(!isPerson);
}
