/*
 * Runs the gift-card sales page: a repeating countdown, a panel that offers the card again, a pay
 * window and the panels that follow a purchase. RequestData brings the card and its price, and
 * until then the buying methods do nothing. Update advances the countdown and passes it to
 * CountdownDigits, which rewrites just the digits that changed. After a purchase the give panel
 * opens and the close button takes the place of the one that leads to the offer panel.
 */
#include "membership/gifts/donate_vip_node.h"

#include <cmath>

#include "core/campaigns/activity_integration_manager.h"
#include "core/user_info_model.h"
#include "engine/base/clock.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/gifts/gift_card_links.h"
#include "membership/gifts/give_vip_panel.h"
#include "membership/gifts/member_center_vip_card_node.h"
#include "membership/pay/pay_manager.h"
#include "net/message_processor.h"

using namespace protocol;

namespace {

constexpr const char* kItemName = "会员礼品卡";
constexpr int kSecondsPerMinute = 60, kTen = 10, kHundred = 100;

std::string BoughtKey() { return Format("my{0}_DonateVIPClick", UserInfoModel::Instance()->UserId()); }

}  // namespace

void CountdownDigits::Show(float seconds, const std::vector<Ref<Text>>& texts) {
  const float t = std::max(0.f, seconds);
  const int whole = static_cast<int>(std::floor(t));
  // The values are minutes, tens of seconds, seconds, tenths and hundredths. For 83.25 seconds
  // they are 1, 2, 3, 2 and 5: 83 / 60 = 1, 83 % 60 / 10 = 2, 83 % 10 = 3, 832 % 10 = 2 and 8325 %
  // 10 = 5. The seconds digit can skip the % 60 because 60 is a multiple of ten.
  const std::array<int, 5> values = {whole / kSecondsPerMinute, whole % kSecondsPerMinute / kTen, whole % kTen,
                                     static_cast<int>(std::floor(t * kTen)) % kTen,
                                     static_cast<int>(std::floor(t * kHundred)) % kTen};
  // The number of labels sets the precision: three stop at whole seconds, five go on to
  // hundredths.
  for (size_t i = 0; i < texts.size() && i < values.size(); ++i) {
    // The cache goes by position, not by label, so one CountdownDigits has to be given the same
    // labels in the same order on each call.
    if (values[i] == cached[i]) continue;
    builder.clear();
    builder += std::to_string(values[i]);
    texts[i]->SetText(builder);
    cached[i] = values[i];
  }
}

REFLECT(DonateVIPWanLiuPanel, HotFixBaseInheritMono, m_btnBuy, m_WanLiuBg, m_TipsBg, m_btnOpenTips, m_btnIknow,
        m_btnCloseWanLiu, m_txt_Minute, m_txt_Second_shiwei, m_txt_Second_gewei, m_txt_MilliSecond_1,
        m_txt_MilliScond_2, OnOpenTipsBtnClick, OnCloseButtonClick)

void DonateVIPWanLiuPanel::Init() {
  HOTFIX();
  m_WanLiuBg->SetActive(false);
  m_TipsBg->SetActive(false);
  m_TipsBg->SetLocalScale(Vec3(0));
  isBound = true;
}

void DonateVIPWanLiuPanel::Open() {
  HOTFIX();
  SetActive(true);
  m_WanLiuBg->SetActive(true);
}

void DonateVIPWanLiuPanel::Close() {
  HOTFIX();
  // Init restores the starting state, so that a panel closed while its tips were showing does not
  // open on them next time.
  Init();
  SetActive(false);
}

void DonateVIPWanLiuPanel::OnOpenTipsBtnClick() {
  HOTFIX();
  m_WanLiuBg->SetActive(false);
  m_TipsBg->SetActive(true);
  // Init shrank the tips to nothing, so activating them is not enough to make them visible.
  m_TipsBg->SetLocalScale(Vec3(1));
}

void DonateVIPWanLiuPanel::UpdateTimes(float second) {
  HOTFIX(second);
  digits.Show(second, {m_txt_Minute, m_txt_Second_shiwei, m_txt_Second_gewei, m_txt_MilliSecond_1, m_txt_MilliScond_2});
}

REFLECT(DonateVIPNode, Node, m_btnOpenWanLiu, m_btnClose, m_btnBuy, m_btnPay, m_WLPanel, m_txt_Minute,
        m_txt_Second_shiwei, m_txt_Second_gewei, priceText, m_PayWindow, chooseZhiFuBao, chooseWeiXin, m_GivePanel,
        m_PaySuccessPanel, OnBuyBtnClick, ConfirmBuyGoodsClick, OnWanLiuBtnClick, OnCloseBtnClick)

float DonateVIPNode::NextCountdown(float timer, float deltaTime) {
  // The countdown starts over instead of resting at zero: with 0.01 left and a frame of 0.02, the
  // result is the full kCountdownSeconds.
  const float next = timer - deltaTime;
  return next <= 0 ? kCountdownSeconds : next;
}

void DonateVIPNode::Init() {
  HOTFIX();
  Node::Init();
  m_WLPanel->Init();
  // The panel's buy button is wired to this page's handler, so both buy buttons take the same path
  // to the pay window.
  m_WLPanel->m_btnBuy->GetComponent<Button>()->onClick.Add(this, &DonateVIPNode::OnBuyBtnClick);
  InitPayMentEnum();
  m_PaySuccessPanel->Init({this, [this] {
                             m_GivePanel->Open();
                             m_PaySuccessPanel->Close();
                           }});
}

void DonateVIPNode::InitPayMentEnum() {
  HOTFIX();
  GiftCardPayment::Follow(chooseWeiXin, chooseZhiFuBao, this);
}

void DonateVIPNode::Open() {
  HOTFIX();
  Node::Open();
  m_CountDownTimer = kCountdownSeconds;
  // The page opens without a plain close button; the button to the offer panel stands in until
  // FinishFenXiang swaps the two.
  m_btnClose->SetActive(false);
  m_btnOpenWanLiu->SetActive(true);
}

void DonateVIPNode::RequestData() {
  HOTFIX();
  MessageProcessor::RequestGiftCardPrice({this, [this](const RequestGiftCardPrice_S2C& reply) {
                                            data = reply.card();
                                            // The price is shortened in the stored card itself, so
                                            // the label, the give panel and the later purchase all
                                            // work from the same text.
                                            data->set_price(GiftCardLinks::ShortPrice(data->price()));
                                            priceText->SetText(data->price());
                                            m_GivePanel->Init(*data);
                                          }});
}

void DonateVIPNode::Update() {
  m_CountDownTimer = NextCountdown(m_CountDownTimer, Clock::DeltaTime());
  UpdateTimer(m_CountDownTimer);
}

void DonateVIPNode::UpdateTimer(float second) {
  digits.Show(second, {m_txt_Minute, m_txt_Second_shiwei, m_txt_Second_gewei});
}

void DonateVIPNode::OnBuyBtnClick() {
  HOTFIX();
  // No card has arrived yet, so there is neither a product nor a price to offer.
  if (!data) return;
  OpenPayWindow(data->skuid(), kItemName, static_cast<int>(PurchaseType::PurchaseGiftCard), ParseFloat(data->price()),
                0, -1);
}

void DonateVIPNode::OpenPayWindow(int skuId, const std::string& itemName, int purchaseType, float price,
                                  int friendUserId, int gameId) {
  HOTFIX(skuId, itemName, purchaseType, price, friendUserId, gameId);
  // The product and the payment toggles are settled before the window becomes visible.
  PayManager::Instance()->Offer(skuId, itemName, static_cast<PurchaseType>(purchaseType));
  GiftCardPayment::TakeToggles(chooseWeiXin, chooseZhiFuBao);
  m_PayWindow->SetActive(true);
}

void DonateVIPNode::ConfirmBuyGoodsClick() {
  HOTFIX();
  // The window closes before the purchase starts, and it does so even when there is no card to
  // buy.
  m_PayWindow->Close();
  if (data) GiftCardPayment::Buy(*data);
}

void DonateVIPNode::OpenPaySuccessPanel() {
  HOTFIX();
  m_GivePanel->Open();
  FinishFenXiang();
  // Recorded under the user's id: user 42 gets the key my42_DonateVIPClick.
  Prefs::SetInt(BoughtKey(), 1);
}

void DonateVIPNode::FinishFenXiang() {
  m_btnOpenWanLiu->SetActive(false);
  m_btnClose->SetActive(true);
}

void DonateVIPNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  const auto campaigns = ActivityIntegrationManager::Instance();
  if (campaigns->GetActivityData()) {
    ActivityIntegrationNodeManager::Instance()->CloseActivityLandingPage();
    // The next campaign's page, or the home screen, takes this one's place.
    if (campaigns->GetRequestNext()) return;
  }
  // The close action is optional and runs while the node is still open, ahead of the base Close.
  if (m_CloseAction) m_CloseAction();
  Node::Close(isActiveClose);
}
