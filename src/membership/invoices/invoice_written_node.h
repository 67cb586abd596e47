#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class InputField;
class InvoiceWrittenNode;
class ChooseInvoicePanl;
class SecondaryWindow;
class Text;
class Toggle;

/// One order that can be invoiced, in the chooser.
class ChooseInvoiveItem : public HotFixBaseInheritMono {
 public:
  void InitData(const protocol::InvoiceContentInfo& info, bool isChosen);
  void ToggleClick(bool isOn);

  int64_t cents = 0;
  std::string outTradeNo;
  Ref<Toggle> toggle;

 private:
  Ref<ChooseInvoicePanl> panl;
  Ref<Text> timeTxt, titleTxt, moneyTxt;

  REFLECTED(ChooseInvoiveItem)
};

/// Picks the orders that one request invoices, and whether each gets its own invoice.
class ChooseInvoicePanl : public HotFixBaseInheritMono {
 public:
  void InitData(const std::vector<protocol::InvoiceContentInfo>& infos);
  void ConfirmBtnClick();
  void SetTottleMoney();
  void Clear();

 private:
  Ref<InvoiceWrittenNode> baseNode;
  Ref<ChooseInvoiveItem> invoiceItemPfb;
  Ref<SceneObject> invoiceItemPar, normalContent, nullTipContent;
  Ref<Toggle> singleOpenTog;
  Ref<Text> tottleMoney;
  std::vector<Ref<ChooseInvoiveItem>> list;
  std::vector<std::string> orderNum;
  bool isSaveChoose = false;

 public:
  bool isSingleOpen = true;

  REFLECTED(ChooseInvoicePanl)
};

/// The firm's further details, which a request may carry.
class MoreContentPanl : public HotFixBaseInheritMono {
 public:
  void ConfirmBtnClick();
  protocol::InvoiceFirmData invoiceFirmData;

 private:
  void OnCreate() override;
  void OnEnable() override;
  /// Shows how many characters are left, while the text is no wider than `width`.
  static void Remind(const std::string& text, const Ref<Text>& counter, int width, int characters);

  Ref<InvoiceWrittenNode> baseNode;
  Ref<InputField> componyAddress, componyPhone, openRank, openRankId, remark;
  Ref<Text> addressRamainWords, openRankRemaindWords, remarkRemaindWords;
  bool isSaveChoose = false;

  REFLECTED(MoreContentPanl)
};

/// The request for an invoice: to a firm or a person, for which orders, and where it goes.
class InvoiceWrittenNode : public Node {
 public:
  void Init() override;
  void Open() override;

  void SetInvoceContentInfo(int tottleCount, int chooseCounts, const std::vector<std::string>& orderNum);
  void SetTottleMoney(int64_t cents);
  void SetMoreContentInfo(int tottleCount, int chooseCounts);
  void JudgeBtnStatus();
  void RequestWriteInvoiceC2S();

 private:
  void InitIvoiceContentInfo(const protocol::RequestInvoiceContent_S2C& reply);
  void CompanyTog(bool isOn);
  void PersonTog(bool isOn);
  void PhoneEndEdit(const std::string& text);
  void EmailEndEdit(const std::string& text);
  void OpenChooser();
  void OpenMoreContent();

  Ref<SceneObject> commitBtn, companyNameObj, companyDutyObj, personNameObj, loading;
  Ref<Toggle> companyTog, personTog;
  Ref<InputField> companyNameInput, personNameInput, companyDutyInput, mailAddressInput, contratInput, phoneInput,
      email, note;
  Ref<Text> moreContentTxt, invoiceContentTxt, tottleMoney;
  Ref<MoreContentPanl> moreContentPanl;
  Ref<ChooseInvoicePanl> chooseInvoicePanl;
  std::vector<protocol::InvoiceContentInfo> invoiceContents;
  std::vector<std::string> outTradeNoList;
  protocol::InvoiceRequestEnum requestEnum = protocol::FIRM;
  int invoiceContentChooseNum = 0;

  REFLECTED(InvoiceWrittenNode)
};
