/*
 * Dresses a sale screen for the current festival and sells two memberships on it, one lifelong and
 * one combined. `RequestData` fetches the products and `RefreshPrices` stores them, which must
 * happen before either buy button can lead to payment. A purchase passes from `Buy` through a
 * notice to `OpenPayWindow`, then `OnPay` and `OnPayResult`, with `m_CurrentBuySku` naming the
 * product throughout. The first press on the close button opens the second window instead of
 * closing. Both windows take their icons and colours from the same table of looks.
 */
#include "activities/festival/double11_and_12_screen_node.h"

#include "core/campaigns/double11_or_12_activity_manager.h"
#include "core/campaigns/money.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/server_time_manager.h"

REFLECT(Double11Screen_SecondWindow, SecondaryWindow, m_TipsBg, m_btnReceive, m_btnCancel, m_img_WLIcon,
        m_img_ReceiveBtn, m_GradientColor, ZoomOutAndClose)
REFLECT(Double11And12ScreenNode, Node, m_btnVIP, m_btnGroupVIP, m_CloseButton, m_txt_VIPPrice, m_txt_GroupVIPPrice,
        m_txt_GroupVIPTips, m_txt_ActiveDate, m_SecondWindow, m_Paywindow, chooseWeiXin, chooseZhiFuBao, m_HeadImage,
        m_Img_ActiveName, m_Img_Bg, m_obj_TittleGroup, m_obj_TipsFL, m_ContentRect, BuyLifelong, BuyGroup,
        ChoosePayment, OnPay, OnCloseClick)

namespace {

using NewActiveEnum = Double11Or12ActivityManager::NewActiveEnum;

constexpr float kZoomSeconds = 0.3f;
// A catalogue row whose `vipLevel` is this or higher counts as lifelong.
constexpr int kLifelongLevel = 50;

/// How the sale dresses for each festival. The two in spring name their days; the others tell their benefits.
struct FestivalLook {
  const char* header;
  const char* title;
  const char* background;
  /// Month and day of its first and last day; the year is the server's.
  int fromMonth, fromDay, toMonth, toDay;
  const char* retentionIcon;
  const char* receiveColour;
  // When true, the screen shows `m_obj_TipsFL` and hides the title, name and date; when false, the
  // reverse. The second window enables its gradient by the same flag.
  bool isWinter;
};

// Festivals without a case of their own, `None` among them, get the common look, so callers need
// no check. The looks are static, and the returned reference stays valid.
const FestivalLook& LookOf(NewActiveEnum festival) {
  static const FestivalLook kCommon{
      "HeadImage_Double11", "TittleImage_Spring", "bg_common", 1, 20, 2, 12, "icon_wl_common", "#F85053", true};
  static const FestivalLook kDouble12{
      "HeadImage_Double12", "TittleImage_Spring", "bg_common", 1, 20, 2, 12, "icon_wl_common", "#F85053", true};
  static const FestivalLook kNewYear{
      "HeadImage_NewYear", "TittleImage_Spring", "bg_common", 1, 20, 2, 12, "icon_wl_common", "#F85053", true};
  static const FestivalLook kSpring{
      "HeadImage_Spring", "TittleImage_Spring", "bg_common", 1, 20, 2, 12, "icon_wl_spring", "#F85053", false};
  static const FestivalLook kSchool{
      "HeadImage_School", "TittleImage_School", "bg_school", 2, 13, 2, 28, "icon_wl_school", "#FF7C43", false};
  switch (festival) {
    case NewActiveEnum::DOUBLE_12_ACTIVE: return kDouble12;
    case NewActiveEnum::NEW_YEAR_ACTIVE: return kNewYear;
    case NewActiveEnum::SPRING_FESTIVAL_ACTIVE: return kSpring;
    case NewActiveEnum::SCHOOL_OPENS_ACTIVE: return kSchool;
    default: return kCommon;
  }
}

Ref<Double11Or12ActivityManager> Festivals() { return Double11Or12ActivityManager::Instance(); }

}  // namespace

void Double11Screen_SecondWindow::Init() {
  HOTFIX();
  m_TipsBg->SetScale(0);
}

void Double11Screen_SecondWindow::Open() {
  HOTFIX();
  const NewActiveEnum festival = Festivals()->GetCurActiveEnum();
  const FestivalLook& look = LookOf(festival);
  // The sprite lookup belongs to the node, so the window asks the screen it sits in. Without a
  // node or a sprite, the icon stays as it was.
  if (const Ref<Node> node = GetComponentInParent<Node>()) {
    if (const SpritePtr icon = node->GetSpriteByDefaultAB(look.retentionIcon)) m_img_WLIcon->SetSprite(icon);
  }
  m_img_ReceiveBtn->SetColor(RuntimeTool::TryParseHtmlString(look.receiveColour));
  if (festival != NewActiveEnum::None) m_GradientColor->SetEnabled(look.isWinter);
  // The scale returns to 0 because the last zoom may have left it at 1, and there would then be
  // nothing to zoom.
  m_TipsBg->SetScale(0);
  SetActive(true);
  Tween::Scale(m_TipsBg, 1, kZoomSeconds);
}

void Double11Screen_SecondWindow::ZoomOutAndClose() {
  HOTFIX();
  // Closing waits for the tween to end, or the window would vanish before the zoom is seen.
  Tween::Scale(m_TipsBg, 0, kZoomSeconds).OnComplete([this] { SecondaryWindow::Close(); });
}

std::string Double11And12ScreenNode::PriceText(float price) {
  return Format("<size=90>¥</size>{0}", Money::YuanText(price));
}

void Double11And12ScreenNode::Init() {
  HOTFIX();
  Node::Init();
  m_SecondWindow->Init();
  ChoosePayment(chooseWeiXin->IsOn() ? protocol::PAY_1 : protocol::PAY_2);
  m_CurrentBuySku.reset();
  // The action is handed over by the manager and kept until `Close` runs it.
  BindCloseAction(Festivals()->TakeCloseAction());
}

void Double11And12ScreenNode::Open() {
  HOTFIX();
  Node::Open();
  // Every opening offers the second window afresh on the first close press.
  m_CloseBtnClickTimes = 0;
  PayRoutes::Current().payAction = {this, &Double11And12ScreenNode::OnPayResult};
  m_CurrentBuySku.reset();
  m_txt_GroupVIPTips->SetText("立省 ¥98");
  DressForFestival();
  // Dressing shows and hides parts of the content and changes texts, so the layout is rebuilt
  // after it and not before.
  Layout::MarkDirty(*m_ContentRect);
  Layout::Rebuild();
}

void Double11And12ScreenNode::DressForFestival() {
  HOTFIX();
  const NewActiveEnum festival = Festivals()->GetCurActiveEnum();
  const FestivalLook& look = LookOf(festival);
  // With no current festival these four objects keep the state they had.
  if (festival != NewActiveEnum::None) {
    m_obj_TittleGroup->SetActive(!look.isWinter);
    m_Img_ActiveName->SetActive(!look.isWinter);
    m_txt_ActiveDate->SetActive(!look.isWinter);
    m_obj_TipsFL->SetActive(look.isWinter);
  }
  // A sprite that isn't found leaves the image untouched. The header and title take their
  // picture's own size, while the background keeps the size of its layout.
  const auto place = [this](const Ref<Image>& image, const char* name, bool isNativeSize) {
    const SpritePtr sprite = GetSpriteByDefaultAB(name);
    if (!sprite) return;
    image->SetSprite(sprite);
    if (isNativeSize) image->SetNativeSize();
  };
  place(m_HeadImage, look.header, true);
  place(m_Img_Bg, look.background, false);
  place(m_Img_ActiveName, look.title, true);
  const int year = Manager::ServerTimeManager::Instance()->Now().Year();
  // The year is used for both ends. The school look in 2025 gives 2025.2.13-2025.2.28.
  m_txt_ActiveDate->SetText(
      Format("活动时间：{0}.{1}.{2}-{0}.{3}.{4}", year, look.fromMonth, look.fromDay, look.toMonth, look.toDay));
}

void Double11And12ScreenNode::RequestData() {
  HOTFIX();
  Festivals()->RequestVIPSkulist({this, &Double11And12ScreenNode::RefreshPrices});
}

// Both products are replaced as a whole, so one that is gone from the new list can no longer be
// bought. Its old price text stays, and a tap on it then ends in the tip of `Buy`.
void Double11And12ScreenNode::RefreshPrices() {
  HOTFIX();
  m_LiftLongVip.reset();
  for (const SkuSeque& entry : Festivals()->GetSkuSeques()) {
    const VipSku* row = MemberCenterManager::Instance()->GetVipSkuWithId(entry.sku.skuid());
    // There is no break, so the last match wins: with levels 50 and 60 in that order, the product
    // of level 60 is kept.
    if (row && row->vipLevel >= kLifelongLevel) m_LiftLongVip = entry.sku;
  }
  const protocol::RequestVipSKUList_S2C& list = Festivals()->GetVipSKUListS2C();
  // An unset message field reads as a default message, so its presence is asked first; otherwise
  // an empty product would pass for a real one.
  m_GroupVip = list.has_bigvipsku() ? std::optional(list.bigvipsku()) : std::nullopt;
  if (m_LiftLongVip) m_txt_VIPPrice->SetText(PriceText(m_LiftLongVip->usecouponprice()));
  if (m_GroupVip) m_txt_GroupVIPPrice->SetText(PriceText(m_GroupVip->usecouponprice()));
}

void Double11And12ScreenNode::BuyLifelong() { Buy(m_LiftLongVip, true); }

void Double11And12ScreenNode::BuyGroup() { Buy(m_GroupVip, false); }

// An empty `sku` means that the list hasn't arrived or lacks the product. The id and name are
// captured by value for the notice's callback, since a later refresh may replace the stored
// product.
void Double11And12ScreenNode::Buy(const std::optional<protocol::SKU>& sku, bool isLifelong) {
  if (!sku) return TipManager::Instance()->OpenTip(TipType::ChooseTip, "商品获取失败请稍后再试");
  const int skuId = sku->skuid();
  const std::string itemName = isLifelong ? "永久会员" : "组合会员";
  MembershipHooks::Current().openBuyVipNotice(
      isLifelong, {this, [this, skuId, itemName] { OpenPayWindow(skuId, itemName, PurchaseKind::Member, -1, 0, -1); }});
}

// The product, the payment and the offer are all settled before the window shows, as `OnPay` hands
// nothing over itself.
void Double11And12ScreenNode::OpenPayWindow(int skuId, const std::string& itemName, int purchaseType, float price,
                                            int friendUserId, int gameId) {
  HOTFIX(skuId, itemName, purchaseType, price, friendUserId, gameId);
  m_CurrentBuySku = skuId;
  ChoosePayment(chooseWeiXin->IsOn() ? protocol::PAY_1 : protocol::PAY_2);
  MembershipHooks::Current().offer(skuId, itemName, purchaseType);
  m_Paywindow->SetActive(true);
}

void Double11And12ScreenNode::ChoosePayment(int payment) {
  HOTFIX(payment);
  MembershipHooks::Current().choosePayment(protocol::Payment(payment));
}

void Double11And12ScreenNode::OnPay() {
  HOTFIX();
  m_Paywindow->SetActive(false);
  // Another sale screen may have put its own handler in this single slot since `Open`.
  PayRoutes::Current().payAction = {this, &Double11And12ScreenNode::OnPayResult};
  MembershipHooks::Current().buy();
}

// A failed payment leaves the screen and the product as they are, so the user can try again. On
// success the product is cleared as it is read, and a repeated result is ignored.
void Double11And12ScreenNode::OnPayResult(bool isSuccess) {
  HOTFIX(isSuccess);
  if (!isSuccess || !m_CurrentBuySku) return;
  // The combination's codes are shown on their own page, which the payment opens over this one.
  if (MemberCenterManager::Instance()->IsCombination(*std::exchange(m_CurrentBuySku, {})))
    return m_Paywindow->SetActive(false);
  Close(true);
}

void Double11And12ScreenNode::OnCloseClick() {
  HOTFIX();
  // The count is compared before it rises: the first press sees 0 and opens the window, the second
  // sees 1 and closes the screen.
  if (m_CloseBtnClickTimes++ == 0) return m_SecondWindow->Open();
  Close(true);
}

void Double11And12ScreenNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  // The pay result's handler is this screen's, and goes with it.
  std::exchange(m_CloseAction, {})();
}
