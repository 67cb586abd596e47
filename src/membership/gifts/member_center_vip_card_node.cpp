/*
 * Sells one gift card and leads the buyer on to give it away. RequestData asks for the card and
 * RefreshData keeps it in data; until then a click on buy does nothing. The buy button opens the
 * small pay window, and its confirmation places the order through PayManager. The chosen service
 * lives only in PayManager's paymentEnum, which the toggles, the window and the order share.
 */
#include "membership/gifts/member_center_vip_card_node.h"

#include "core/screens/node_manager.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/gifts/gift_card_links.h"
#include "membership/gifts/give_history_node.h"
#include "membership/gifts/give_vip_panel.h"
#include "membership/pay/pay_manager.h"
#include "net/message_processor.h"

using namespace protocol;

namespace {
constexpr const char* kItemName = "会员礼品卡";
}

// With both toggles on, wechat wins; with neither on, the service set earlier stays.
void GiftCardPayment::TakeToggles(const Ref<Toggle>& wechat, const Ref<Toggle>& alipay) {
  const auto manager = PayManager::Instance();
  if (wechat->IsOn()) {
    manager->paymentEnum = PAY_1;
  } else if (alipay->IsOn()) {
    manager->paymentEnum = PAY_2;
  }
}

// Takes the present state first, since the listeners hear only later changes. Only the toggle that
// turns on writes, so the one turning off cannot undo the new choice.
void GiftCardPayment::Follow(const Ref<Toggle>& wechat, const Ref<Toggle>& alipay, const Owner& owner) {
  TakeToggles(wechat, alipay);
  wechat->onValueChanged.Add(owner, [](bool isOn) {
    if (isOn) PayManager::Instance()->paymentEnum = PAY_1;
  });
  alipay->onValueChanged.Add(owner, [](bool isOn) {
    if (isOn) PayManager::Instance()->paymentEnum = PAY_2;
  });
}

void GiftCardPayment::Buy(const GiftCard& card) {
  const auto manager = PayManager::Instance();
  // Read before Offer and written back after it, so the order goes out with the buyer's service
  // whatever Offer does to paymentEnum.
  const Payment payment = manager->paymentEnum;
  manager->Offer(card.skuid(), kItemName, PurchaseType::PurchaseGiftCard);
  manager->paymentEnum = payment;
  manager->RequestBuySKUC2S(0);
}

REFLECT(MemberCenterVIPCardNode, Node, m_btnHistory, m_btnBuy, m_btnPay, m_Card_168, m_Card_198, m_PayWindow,
        chooseZhiFuBao, chooseWeiXin, m_PaySuccessPanel, m_GivePanel, priceText, OnBuyBtnClick, ConfirmBuyGoodsClick,
        OpenHistory)

void MemberCenterVIPCardNode::Init() {
  HOTFIX();
  Node::Init();
  GiftCardPayment::Follow(chooseWeiXin, chooseZhiFuBao, this);
  m_PaySuccessPanel->Init({this, [this] {
                             m_GivePanel->Open();
                             m_PaySuccessPanel->Close();
                           }});
}

void MemberCenterVIPCardNode::RequestData() {
  HOTFIX();
  MessageProcessor::RequestGiftCardPrice({this, &MemberCenterVIPCardNode::RefreshData});
}

void MemberCenterVIPCardNode::RefreshData(const RequestGiftCardPrice_S2C& reply) {
  HOTFIX(reply);
  data = reply.card();
  // The shortened price replaces the one received, so the picture, the label and the give panel
  // work from the same text.
  data->set_price(GiftCardLinks::ShortPrice(data->price()));
  const bool isDear = GiftCardLinks::UsesDearPicture(ParseFloat(data->price()));
  m_Card_198->SetActive(isDear);
  m_Card_168->SetActive(!isDear);
  priceText->SetText("￥" + data->price());
  m_GivePanel->Init(*data);
}

void MemberCenterVIPCardNode::OnBuyBtnClick() {
  HOTFIX();
  if (!data) return;
  OpenPayWindow(data->skuid(), kItemName, static_cast<int>(PurchaseType::PurchaseGiftCard), ParseFloat(data->price()),
                0, -1);
}

void MemberCenterVIPCardNode::OpenPayWindow(int skuId, const std::string& itemName, int purchaseType, float price,
                                            int friendUserId, int gameId) {
  HOTFIX(skuId, itemName, purchaseType, price, friendUserId, gameId);
  PayManager::Instance()->Offer(skuId, itemName, static_cast<PurchaseType>(purchaseType));
  // Comes after Offer, so the toggles have the last word on the service.
  GiftCardPayment::TakeToggles(chooseWeiXin, chooseZhiFuBao);
  m_PayWindow->SetActive(true);
}

// Buy offers the card again before ordering, so the order rests on data and not on what the window
// was opened with.
void MemberCenterVIPCardNode::ConfirmBuyGoodsClick() {
  HOTFIX();
  m_PayWindow->Close();
  if (data) GiftCardPayment::Buy(*data);
}

void MemberCenterVIPCardNode::OpenPaySuccessPanel() {
  HOTFIX();
  m_GivePanel->Open();
}

void MemberCenterVIPCardNode::OpenHistory() {
  HOTFIX();
  NodeManager::OpenFloatNode<GiveHistoryNode>();
}
