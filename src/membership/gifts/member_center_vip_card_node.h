#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class CardBuySucceedPanel_Member;
class GiveVipPanel_Member;
class SecondaryWindow;
class Text;
class Toggle;

/// The payment services of a gift-card page's own small pay window.
namespace GiftCardPayment {
/// Sets the pay manager's service from whichever of the two toggles is on.
void TakeToggles(const Ref<Toggle>& wechat, const Ref<Toggle>& alipay);
/// Sets the pay manager's service from the two toggles, and keeps it in step with their clicks.
void Follow(const Ref<Toggle>& wechat, const Ref<Toggle>& alipay, const Owner& owner);
/// Places the order of a gift card, without instalments.
void Buy(const protocol::GiftCard& card);
}  // namespace GiftCardPayment

/// The membership centre's page for buying a gift card and giving it to a friend.
class MemberCenterVIPCardNode : public Node {
 public:
  void Init() override;
  void RequestData() override;

  void RefreshData(const protocol::RequestGiftCardPrice_S2C& reply);
  void OnBuyBtnClick();
  void OpenPayWindow(int skuId, const std::string& itemName, int purchaseType, float price, int friendUserId,
                     int gameId);
  void ConfirmBuyGoodsClick();
  /// After the card's id has been handed to the give panel.
  void OpenPaySuccessPanel();
  const Ref<GiveVipPanel_Member>& GivePanel() const { return m_GivePanel; }

 private:
  void OpenHistory();

  Ref<SceneObject> m_btnHistory, m_btnBuy, m_btnPay, m_Card_168, m_Card_198;
  Ref<SecondaryWindow> m_PayWindow;
  Ref<Toggle> chooseZhiFuBao, chooseWeiXin;
  Ref<CardBuySucceedPanel_Member> m_PaySuccessPanel;
  Ref<GiveVipPanel_Member> m_GivePanel;
  Ref<Text> priceText;
  std::optional<protocol::GiftCard> data;

  REFLECTED(MemberCenterVIPCardNode)
};
