#pragma once

#include "core/screens/node.h"
#include "membership/pay/pay_manager.h"

class Toggle;

/// Asks the user to accept the membership agreement before a membership is paid for.
class MemberAgreementTipNode : public Node {
 public:
  /// When the user agrees, `action` runs if given; otherwise the pay window opens for the pending purchase.
  static void OpenTip(int _skuId, const std::string& _title, float _payMoney, PurchaseType purchaseType,
                      Callback<> action);

  void Init() override;
  void Open() override;

 private:
  void AgreementBtnClick();
  void ShowAgreement();
  void OpenPayNode();

  Ref<Toggle> agreeTog;
  int skuId = 0;
  std::string title;
  float payMoney = 0;
  bool isClick = false;
  PurchaseType _purchaseType = PurchaseType::PurchaseMember;
  Callback<> _endAction;

  REFLECTED(MemberAgreementTipNode)
};
