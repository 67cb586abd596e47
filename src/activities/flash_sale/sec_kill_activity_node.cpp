/*
 * Runs the sale's page from painting to payment. Init paints the chosen style and starts its
 * pictures, then Open requests the membership list; the style's root stays hidden until pictures
 * and list have both been counted by SetLoadIndex. Buying goes from OnBuy through a server check,
 * and the agreement if it is unread, to OpenPayWindow, and from there to OnPay. Leaving goes
 * through Close, which may first open the detainment window; _isHasDetainment records that this
 * step is done or not wanted.
 */
#include "activities/flash_sale/sec_kill_activity_node.h"

#include "activities/activity_detainment_window.h"
#include "activities/flash_sale/sec_kill_activity_tabs.h"
#include "core/campaigns/money.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/constants/id.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/screens/home_screen.h"
#include "core/tips/tip_manager.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "widgets/time/activity_count_down.h"
#include "zorl/core/event.h"

REFLECT(SecKillActivityNode, Node, bg1, style1, bg, titleText, priceText, historyPriceText, historyPriceLine, desText,
        btnBuy, btnBuyText, btnBuyIcon, btnSellOut, btnSellOutText, countDown, style2, bg2, discountFrame, discountBg2,
        discountsText2, priceText2, titleText2, btnBuy2, btnOutline2, btnBuyText2, btnBuyIcon2, countDown2, tab2,
        style3, bg3, lessonBg3, titleText3, priceCircle3, priceText3, btnBuy3, btnBuyText3, countDown3, tab3,
        countDown4, detainmentWindow, payWindow, chooseZhiFuBao, chooseWeiXin, OnBuy, ChoosePayment, OnPay, OnClose,
        AutoClose, IsSkip)

namespace {

/// The products that the two kinds of sale sell, at the shop table's prices.
constexpr int kSkuOfType1 = 2000030, kSkuOfType2 = 1000181;
// One wait for each picture and one for the membership list: style 1 has one picture, 1 + 1 = 2;
// styles 2 and 3 have two, 2 + 1 = 3.
constexpr int kWaitsForStyle1 = 2, kWaitsForStyle2Or3 = 3;

Ref<SecKillActivityManager> Sales() { return SecKillActivityManager::Instance(); }

bool IsLifelong(int level) { return MemberCenterManager::IsLifelong(level); }

void Paint(const Ref<Text>& text, const std::string& value, Color colour) {
  text->SetText(value);
  text->SetColor(colour);
}

}  // namespace

bool SecKillActivityNode::IsSkip() const {
  HOTFIX_VALUE();
  return false;
}

void SecKillActivityNode::Init() {
  HOTFIX();
  Node::Init();
  // Taken before the early exit, so that Close has the action to run even when there is no sale
  // data.
  endAction = Sales()->TakeEndAction();
  if (IsSkip() || !Sales()->data) {
    Close(true);
    if (IsSkip()) HomeScreen::OpenMainPage(HomeScreen::kPlanTab);
    return;
  }
  // Must be reset before a picture is requested, as each one that arrives adds to it.
  _loadIndex = 0;
  const SecKillActivityData& sale = *Sales()->data;
  const SecKillActivityData::ActivityDetail& detail = sale.detail;
  // Takes over the toggle's present state, so a payment is chosen even if the user never touches
  // the toggles.
  ChoosePayment(chooseWeiXin->IsOn() ? protocol::PAY_1 : protocol::PAY_2);
  // The window's two callbacks lead back to this page: one buys, the other leaves without asking
  // again.
  detainmentWindow->Init({this, &SecKillActivityNode::OnBuy}, {this, &SecKillActivityNode::AutoClose}, sale.detainment);
  bg1->SetColors(detail.bgColorTop, detail.bgColorTBottom);
  _style = detail.style;
  // Hides all the looks; SetLoadIndex shows the right one once its parts have come.
  for (const Ref<SceneObject>& root : {style1, style2, style3}) root->SetActive(false);
  switch (_style) {
    case 1: return InitStyle1(detail);
    case 2: return InitStyle2(detail);
    case 3: return InitStyle3(detail);
    case 4: return InitStyle4(detail);
    default: return;
  }
}

void SecKillActivityNode::InitStyle1(const SecKillActivityData::ActivityDetail& detail) {
  _loadAllCount = kWaitsForStyle1;
  LoadPicture(bg, detail.bgUrl);
  Paint(titleText, detail.skuTitle, detail.skuTitleColor);
  priceText->SetColor(detail.priceColor);
  historyPriceText->SetColor(detail.historyPriceColor);
  historyPriceLine->SetColor(detail.historyPriceColor);
  Paint(desText, detail.skuDes, detail.skuDesColor);
  // Decides between two buttons of which exactly one is shown: buy while the sale's time limit
  // holds, sold out otherwise.
  const bool isOpen = Sales()->CheckIsTimeLimit(Sales()->data);
  btnBuy->SetActive(isOpen);
  btnSellOut->SetActive(!isOpen);
  // A sold-out page lets the user go without asking.
  if (!isOpen) _isHasDetainment = true;
  btnBuy->SetColor(detail.btnBgColor);
  Paint(btnBuyText, detail.btnText, detail.btnTextColor);
  btnBuyIcon->SetColor(detail.btnTextColor);
  Paint(btnSellOutText, detail.btnSellOutText, detail.btnSellOutColor);
  countDown->Init(detail.countDown, true);
}

void SecKillActivityNode::InitStyle2(const SecKillActivityData::ActivityDetail& detail) {
  _loadAllCount = kWaitsForStyle2Or3;
  LoadPicture(bg2, detail.bgUrl);
  discountFrame->SetColor(detail.discountFrameColor);
  LoadPicture(discountBg2, detail.discountBgUrl);
  Paint(titleText2, detail.skuTitle, detail.skuTitleColor);
  priceText2->SetColor(detail.priceColor);
  discountsText2->SetColor(detail.priceColor);
  btnBuy2->SetColor(detail.btnBgColor);
  btnOutline2->SetColor(detail.btnBgColor);
  Paint(btnBuyText2, detail.btnText, detail.btnTextColor);
  btnBuyIcon2->SetColor(detail.btnTextColor);
  countDown2->Init(detail.countDown, true);
  tab2->Init(detail.tab2);
}

void SecKillActivityNode::InitStyle3(const SecKillActivityData::ActivityDetail& detail) {
  _loadAllCount = kWaitsForStyle2Or3;
  LoadPicture(bg3, detail.bgUrl);
  LoadPicture(lessonBg3, detail.lessonBgUrl);
  Paint(titleText3, detail.skuTitle, detail.skuTitleColor);
  for (const Ref<Graphic>& part : {priceCircle3, btnBuy3}) part->SetColor(detail.btnBgColor);
  priceText3->SetColor(detail.btnBgColor);
  Paint(btnBuyText3, detail.btnText, detail.btnTextColor);
  countDown3->Init(detail.countDown, true);
  tab3->Init(detail.tab3);
}

// This style has no root of its own to reveal. The list's arrival raises the index from 0 to 1,
// which does not match a total of 0, so SetLoadIndex stops there.
void SecKillActivityNode::InitStyle4(const SecKillActivityData::ActivityDetail& detail) {
  _loadAllCount = 0;
  priceText->SetColor(detail.priceColor);
  countDown4->Init(detail.countDown, true);
}

void SecKillActivityNode::LoadPicture(const Ref<RawImage>& image, const std::string& address) {
  // A picture that does not come counts as come, and leaves its place empty.
  MiscUtils::DownloadTexture2DOrGetLocal(address, {this, [this, image](const TexturePtr& picture) {
                                                     if (picture) image->SetTexture(picture);
                                                     SetLoadIndex(_loadIndex + 1);
                                                   }});
}

// Shows the look on the exact count, in whatever order the parts come. For style 2 the index goes
// 1, 2, 3 as two pictures and the list arrive, and the third turns style2 on.
void SecKillActivityNode::SetLoadIndex(int value) {
  _loadIndex = value;
  if (_loadIndex != _loadAllCount) return;
  const std::array<Ref<SceneObject>, 3> roots = {style1, style2, style3};
  if (_style >= 1 && _style <= 3) roots[_style - 1]->SetActive(true);
}

void SecKillActivityNode::Open() {
  HOTFIX();
  Node::Open();
  if (IsSkip() || !Sales()->data) return;
  Zorl::CoreModule::Event::Subscribe(ID::UserVipLevelUpdated, this, &SecKillActivityNode::UserVipSkuIdUpdate);
  Sales()->activityEndEvent.Add(this, &SecKillActivityNode::AutoClose);
  // Asked for after Init has painted the titles, because GetVipSku replaces the XXX inside them.
  MemberCenterManager::Instance()->RequestVipSkuList({this, &SecKillActivityNode::GetVipSku});
  if (const Ref<ActivityCountDown> shown = StyleCountDown()) shown->Open();
}

// Null for a style outside 1 to 4, so callers test it before use.
Ref<ActivityCountDown> SecKillActivityNode::StyleCountDown() const {
  const std::array<Ref<ActivityCountDown>, 4> displays = {countDown, countDown2, countDown3, countDown4};
  return _style >= 1 && _style <= 4 ? displays[_style - 1] : Ref<ActivityCountDown>();
}

// Takes the first lifelong membership on offer as the product to sell, then writes its prices into
// the texts of every style, shown or not. If none is found, _curVipSKU stays as it was and the
// texts are left alone.
void SecKillActivityNode::GetVipSku(const protocol::Msg_S2C& reply) {
  HOTFIX(reply);
  for (const protocol::SKU& offered : reply.requestvipskulist().skulist()) {
    const VipSku* entry = MemberCenterManager::Instance()->GetVipSkuWithId(offered.skuid());
    if (!entry || !IsLifelong(entry->vipLevel)) continue;
    _curVipSKU = offered;
    const int type = Sales()->GetCurrentActivityType();
    // For sale types 1 and 2 the offered entry serves as a template: its id and prices are
    // replaced by those of the sale's own product. Other types sell the entry as the server sent
    // it.
    if (type == 1 || type == 2) {
      const int id = type == 1 ? kSkuOfType1 : kSkuOfType2;
      _curVipSKU->set_skuid(id);
      _curVipSKU->set_price(MemberCenterManager::GetPriceWithId(id));
      _curVipSKU->set_usecouponprice(MemberCenterManager::GetPriceWithId(id));
      _curVipSKU->set_historyprice(MemberCenterManager::GetHistoryPriceWithId(id));
    }
    break;
  }
  if (_curVipSKU) {
    const int64_t price = Money::FenOf(_curVipSKU->usecouponprice());
    const int64_t history = Money::FenOf(_curVipSKU->historyprice());
    // The saving is worked out in fen before it becomes text: history 398 yuan less price 198
    // gives 200.
    const std::string p = Money::YuanText(price), h = Money::YuanText(history), d = Money::YuanText(history - price);
    priceText->SetText(Format("<b><size=72>  ￥</size>{0}</b><size=42>  得永久</size>", p));
    priceText2->SetText(Format("{0}得永久VIP", p));
    priceText3->SetText(Format("<size=34>￥</size>{0} ", p));
    historyPriceText->SetText(Format("原价￥{0}", h));
    discountsText2->SetText(Format("<size=36>￥</size>{0}", d));
    // A title such as "Save XXX" becomes "Save 200". Titles without the mark stay unchanged.
    for (const Ref<Text>& title : {titleText, titleText3}) title->SetText(Replace(title->GetText(), "XXX", d));
  }
  // Counted even when no lifelong membership was found, since the page would otherwise stay
  // hidden.
  SetLoadIndex(_loadIndex + 1);
}

void SecKillActivityNode::OnBuy() {
  HOTFIX();
  if (!_curVipSKU) return Toast("商品获取失败请稍后再试");
  // Id and price are copied now, so the payment uses what was on offer at the tap even if
  // _curVipSKU changes before the reply.
  const int skuId = _curVipSKU->skuid();
  const float price = _curVipSKU->usecouponprice();
  // The listener is in place before the request goes out, so the reply cannot be missed.
  MessageEventPoolManager::AddMessageListener(
      this, protocol::REQUEST_SKU_IS_CAN_BUY_S2C, [this, skuId, price](const protocol::Msg_S2C& reply) {
        // Each listener serves one reply; left in place, it would also answer the check of a later
        // tap.
        MessageEventPoolManager::RemoveTargetListener(this, protocol::REQUEST_SKU_IS_CAN_BUY_S2C);
        if (!reply.requestskuiscanbuy().iscanbuy())
          return TipManager::Instance()->OpenTip(TipType::ChooseTip, "31005010880");
        const Callback<> pay{this, [this, skuId, price] { OpenPayWindow(skuId, price); }};
        MembershipHooks& membership = MembershipHooks::Current();
        // If the agreement has been read, payment opens at once. Otherwise pay is handed to the
        // agreement tip to go on from there.
        membership.isReadAgreement() ? pay() : membership.openAgreementTip(skuId, "", price, PurchaseKind::Member, pay);
      });
  protocol::RequestSkuIsCanBuy_C2S request;
  request.set_skuid(skuId);
  MessageProcessor::SendHttpMessage(request);
}

void SecKillActivityNode::OpenPayWindow(int skuId, float price) {
  HOTFIX(skuId, price);
  // On this channel payment has its own node, so the page's pay window stays closed and the last
  // product is not stored.
  if (RuntimeTool::IsHuaWeiCP()) return MembershipHooks::Current().openPayNode(skuId, "", PurchaseKind::Member, price);
  Prefs::SetInt("LastSkuID", skuId);
  Prefs::SetInt("LastSkuType", PurchaseKind::Member);
  // Has to come before OnPay: buy() takes no arguments and relies on the product offered here and
  // the payment set by ChoosePayment.
  MembershipHooks::Current().offer(skuId, "", PurchaseKind::Member);
  payWindow->SetActive(true);
}

void SecKillActivityNode::ChoosePayment(int payment) {
  HOTFIX(payment);
  MembershipHooks::Current().choosePayment(protocol::Payment(payment));
}

void SecKillActivityNode::OnPay() {
  HOTFIX();
  MembershipHooks::Current().buy();
  payWindow->SetActive(false);
}

void SecKillActivityNode::UserVipSkuIdUpdate(protocol::VipLevel level) {
  HOTFIX(level);
  if (IsLifelong(level)) AutoClose();
}

void SecKillActivityNode::OnClose() {
  HOTFIX();
  Close(true);
}

void SecKillActivityNode::AutoClose() {
  HOTFIX();
  // Set before Close, which would otherwise open the detainment window instead of leaving.
  _isHasDetainment = true;
  Close(true);
}

void SecKillActivityNode::PhysicClose() {
  HOTFIX();
  // The request to leave is ignored while a payment is loading.
  if (!MembershipHooks::Current().isPayLoading()) Node::PhysicClose();
}

void SecKillActivityNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  // The first attempt to leave opens the window and returns; the flag lets the next one through.
  // The listeners stay until then, so the sale's end can still close the page behind the window.
  if (!_isHasDetainment && Sales()->data && Sales()->data->isDetainment) {
    _isHasDetainment = true;
    return detainmentWindow->Open();
  }
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipLevelUpdated, this, &SecKillActivityNode::UserVipSkuIdUpdate);
  Sales()->activityEndEvent.RemoveAll(this);
  if (const Ref<ActivityCountDown> shown = StyleCountDown()) shown->Close();
  const Ref<SecKillActivityNode> self = this;
  // Emptied before it runs, so a Close called from within the action cannot run it twice. The
  // action may also destroy this page, which is why self is tested before Node::Close.
  std::exchange(endAction, {})();
  if (self) Node::Close(isActiveClose);
}
