#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class SecondaryWindow;
class Text;

/// One invoice asked for.
class InvoiceItem : public HotFixBaseInheritMono {
 public:
  void InitData(const protocol::InvoiceInfo& info);
  void OpenInvoiceDetail();

 private:
  Ref<Text> timeTxt, titleTxt, moneyTxt;
  protocol::InvoiceInfo invoiceInfo;

  REFLECTED(InvoiceItem)
};

/// The customer service's contact, over the invoice list.
class ServicePanl : public HotFixBaseInheritMono {
 private:
  Ref<SceneObject> confirmBtn;

  REFLECTED(ServicePanl)
};

/// The invoices that the user has asked for, and the way to ask for another.
class InvoiceListNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void InitList(const google::protobuf::RepeatedPtrField<protocol::InvoiceInfo>& infos);

 private:
  void OpenWritten();
  void ShowNotice();

  Ref<SceneObject> normalContent, nullTipContent, loading, failed, servicePanl;
  Ref<InvoiceItem> invoiceItemPfb;
  Ref<SceneObject> inviceItemPre;

  REFLECTED(InvoiceListNode)
};

/// One invoice in full.
class InvoiceDetailNode : public Node {
 public:
  void OpenDetailNode(const protocol::InvoiceInfo& info);

 private:
  Ref<Text> personName, companyName, companyDuty, companyAddress, companyPhone, companyOpenBank, openBankID, remark,
      invioceContent, tottleMoney, isSingleOpen, applyTime, mailAddress, contactName, phone;
  Ref<SceneObject> personNameObj, companyNameObj, companyDutyObj, remarkRect;

  REFLECTED(InvoiceDetailNode)
};
