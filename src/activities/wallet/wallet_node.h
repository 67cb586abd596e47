#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Button;
class InputField;
class Text;
class Toggle;
class WalletNode;

/// The outcome of a withdrawal that went through: how much, to where, and the fee.
class WalletResult : public HotFixBaseInheritMono {
 public:
  void Open(const protocol::RequestUserDrawMoney_S2C& reply);
  void Close();

 private:
  Ref<Text> money1, qd, money2;

  REFLECTED(WalletResult)
};

/// Asks how much to withdraw, and to which bound account.
class WalletTXPnl : public HotFixBaseInheritMono {
 public:
  void Open(protocol::BindDrawMoneyType bindDraw);
  void Close();
  /// Checks the entry and asks for the withdrawal.
  void ClickTX();
  void Result(const protocol::Msg_S2C& reply);

  Ref<WalletNode> node;

 protected:
  void OnCreate() override;

 private:
  void LimitDecimals(const std::string& text);

  Ref<SceneObject> zfbParent, wxParent;
  Ref<Toggle> zfbTg, wxTg;
  Ref<InputField> moneyInput;
  Ref<WalletResult> result;
  Ref<Button> btnT;
  /// A withdrawal is on its way.
  bool isStart = false;

  REFLECTED(WalletTXPnl)
};

/// One past withdrawal.
class WalletHisItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::DrawMoneyHistory& entry);

  Ref<SceneObject> line;

 private:
  Ref<Text> title, txTime, money, txStute, txStext;
  Color right, wrong;

  REFLECTED(WalletHisItem)
};

/// The withdrawals so far, asked for again only after a new one.
class WalletHisPnl : public HotFixBaseInheritMono {
 public:
  void Open();
  void Close();
  void Result(const protocol::Msg_S2C& reply);

  bool isNeed = true;

 protected:
  void OnCreate() override;

 private:
  Ref<SceneObject> nulObj, loading;
  Ref<WalletHisItem> itemPrb;
  Ref<SceneObject> itParent;
  std::vector<Ref<WalletHisItem>> items;

  REFLECTED(WalletHisPnl)
};

/// The cash that the referral campaign has earned, the accounts that it is paid out to, and its withdrawals.
class WalletNode : public Node {
 public:
  void Init() override;
  void RequestData() override;
  void Result(const protocol::Msg_S2C& reply);

  void ClickOZ();
  void ClickWQ();
  void ClickZY();
  void ClickWY();
  void ClickTx();
  void ClickHis();
  static void RequestUserBindC2S(const std::string& result);
  static void RequestUserBindC2SWX(const std::string& result);

  Ref<Text> moneyText;
  Ref<WalletHisPnl> walletHisPnl;

 private:
  void AskToUnbind(protocol::BindDrawMoneyType channel, const char* question);

  Ref<SceneObject> zbtnQ, zbtnY, wbtnQ, wbtnY, btnHis, btnTx;
  Ref<WalletTXPnl> walletTXPnl;
  /// The channels bound, as the last answer showed them.
  protocol::BindDrawMoneyType moneyType = protocol::UNBIND;

  REFLECTED(WalletNode)
};

/// "12.3" as 1230 cents; nothing for a text that is not an amount of yuan with at most two decimals.
std::optional<int64_t> CentsOfYuan(const std::string& yuan);
