#pragma once

#include "core/screens/node.h"
#include "membership/pay/pay_manager.h"

class Image;
class Text;
class Toggle;

/// One way to pay by instalments, from "AmortizeConfig".
struct BuyMemberHModel {
  /// In the table's order, for something of that price.
  static std::vector<BuyMemberHModel> Offers(float price);
  std::string Describe() const;

  int amortize = 0;
  float money = 0;
  bool isFree = false;
};

/// The common pay window: the user picks a payment service, and confirms.
class PayNode : public Node {
 public:
  static constexpr float kUnknownPrice = -1;

  /// Throws on a purchase type that has a pay window of its own.
  static void OpenPayNode(int skuId, const std::string& itemName, PurchaseType purchaseType, float price);

  void Init() override;
  /// An active close of a membership purchase asks first.
  void Close(bool isActiveClose = true) override;

 private:
  void Fill(float price);
  void ChoosePayment(protocol::Payment payment);
  void ConfirmBuyGoodsClick();
  void ReceiveWxPayNativeUrl(const std::string& url, int skuId, const std::string& price);
  void ShareCode();
  void CloseClick();
  void CloseAnim(bool isExit);
  void ExitTipClose();

  Ref<Text> memberPayTitle, memberPayMoney, codeShopName, codePrice;
  Ref<Toggle> buyMemberH;
  Ref<SceneObject> instalments, exitTipsPanl, codePanel;
  std::vector<Ref<Toggle>> buyAmortizeTgs;
  Ref<Image> codeImage;
  std::vector<BuyMemberHModel> buyMemberHModels;

  REFLECTED(PayNode)
};
