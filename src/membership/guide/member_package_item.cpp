/*
 * Draws one membership card from two sources, the server's prices and the catalogue's record, and
 * animates the perks of a lifelong card. InitCardData comes first, then InitCardInfo, which sets
 * the VipLevel that the marks and the animation depend on. The toggle drives the selected look
 * through OnToggleValueChanged while the card is enabled. The sliding starts from OnStart and runs
 * as a routine held in sliding.
 */
#include "membership/guide/member_package_item.h"

#include <cmath>

#include "core/assets/multilingual_manager.h"
#include "core/membership/member_center_manager.h"
#include "core/user_info_model.h"
#include "engine/base/clock.h"
#include "engine/text/format.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/server_time_manager.h"
#include "widgets/animation/common_animation_new.h"
#include "zorl/engine/scroll_layout_group.h"

using namespace protocol;
using Zorl::UnityCoreModule::UI::ScrollLayoutGroup;

namespace {

/// The coupon of a group buy, which takes the place of the lifelong marks.
constexpr int32_t kGroupBuyCoupon = 100007;
/// How long the perks rest before they first slide.
constexpr float kSecondsBeforeSliding = 0.6f;
// Both days belong to the sale.
const DateTime kSummerSaleFirstDay(2021, 6, 10), kSummerSaleLastDay(2021, 6, 25);

}  // namespace

REFLECT(MemberPackageItem, HotFixBaseInheritMono, deselectedColors, selectedColors, toggle, background, title,
        currentPriceText, historyPriceText, textBottom, activeSameAsToggleIsOns, stagesMark, stagesMark1,
        stagesMarkActive, stagesMark1Active, stagesMark1Active1, stagesMarkgGroupBuy, stagesMarkgGroupBuy1,
        stagesMarkgGroupBuy2, scrollLayoutGroup, animationCurve, anim, IsSecKill, Settime)

bool MemberPackageItem::IsLifelongCard() const { return MemberCenterManager::IsLifelong(VipLevel); }

void MemberPackageItem::InitCardData(const SKU& sku) {
  HOTFIX(sku);
  SkuId = sku.skuid();
  CurrentPriceWithCoupon = sku.usecouponprice();
  CurrentPrice = sku.price();
  HistoryPrice = sku.historyprice();
  CouponDeadline = sku.couponendtime();
  userCouponId = static_cast<int32_t>(sku.usercouponid());
  currentPriceText->SetText(Format("￥{0}", CurrentPriceWithCoupon));
  historyPriceText->SetText(Format("￥{0}", HistoryPrice));
  // The old price shows only when it is higher: 398 against 298 is shown, 298 against 298 is
  // hidden.
  historyPriceText->Host()->SetActive(HistoryPrice > CurrentPriceWithCoupon);
}

// The format keeps at most one decimal: a monthly card with 0.83 a day reads 仅0.8元/天. For the
// season and year levels percentageSavings is printed as yuan a month, so 24 reads 仅24元/月.
std::optional<std::string> MemberPackageItem::BottomLine(int vipLevel, float averagedailyprice,
                                                         float percentageSavings) {
  switch (vipLevel) {
    case VIP_NULL:
    case VIP_TIME_LIMIT: return "";
    case VIP_MONTH: return Format("仅{0:0.#}元/天", averagedailyprice);
    case VIP_SEASON:
    case VIP_YEAR:
    case VIP_YEAR_45: return Format("仅{0:0.#}元/月", percentageSavings);
    // No value leaves the text under the price as it is, whereas the empty string above clears it.
    default: return std::nullopt;
  }
}

void MemberPackageItem::InitCardInfo(const VipSku& vipSku) {
  HOTFIX(vipSku);
  SkuId = vipSku.itemId;
  PercentageSaving = vipSku.percentageSavings;
  // Set before the marks below, because IsLifelongCard reads it.
  VipLevel = static_cast<protocol::VipLevel>(vipSku.vipLevel);
  title->SetText(Tr(vipSku.title));
  const bool isGroupBuy = userCouponId == kGroupBuyCoupon;
  stagesMark1Active1->SetActive(isGroupBuy);
  stagesMarkgGroupBuy2->SetActive(isGroupBuy);
  stagesMark->SetActive(!isGroupBuy && IsLifelongCard());
  stagesMark1->SetActive(!isGroupBuy && IsLifelongCard());
  if (const auto line = BottomLine(vipSku.vipLevel, vipSku.averagedailyprice, vipSku.percentageSavings))
    textBottom->SetText(*line);
  // Only a lifelong card has perks to slide.
  scrollLayoutGroup->Host()->SetActive(IsLifelongCard());
  StartRoutine(LayOutPerks());
}

Routine MemberPackageItem::LayOutPerks() {
  HOTFIX_ROUTINE();
  // Lets the caller finish setting up the card in this frame before the perks are touched.
  co_await EndOfFrame();
  if (scrollLayoutGroup->Host()->ChildCount() > 0) scrollLayoutGroup->Host()->Child(0)->SetActive(true);
  scrollLayoutGroup->SetEnabled(false);
  scrollLayoutGroup->SetEnabled(true);
  scrollLayoutGroup->SetCenterIndex(0);
}

bool MemberPackageItem::IsIn618(const DateTime& day) {
  // Date() drops the time, so 25 June at 23:59 still counts and 26 June at 00:00 does not.
  return day.Date() >= kSummerSaleFirstDay && day.Date() <= kSummerSaleLastDay;
}

void MemberPackageItem::Set618ActiveMark() {
  HOTFIX();
  const bool shown = IsLifelongCard() && IsIn618(Manager::ServerTimeManager::Instance()->Now());
  stagesMarkActive->SetActive(shown);
  stagesMark1Active->SetActive(shown);
}

void MemberPackageItem::SetGroupBuyActiveMark(bool v) {
  HOTFIX(v);
  stagesMarkgGroupBuy->SetActive(v);
  stagesMarkgGroupBuy1->SetActive(v);
}

void MemberPackageItem::OnEnable() { toggle->onValueChanged.Add(this, &MemberPackageItem::OnToggleValueChanged); }

void MemberPackageItem::OnDisable() { toggle->onValueChanged.RemoveAll(this); }

void MemberPackageItem::OnToggleValueChanged(bool isOn) {
  HOTFIX(isOn);
  for (const Ref<SceneObject>& shown : activeSameAsToggleIsOns) shown->SetActive(isOn);
  // Each list holds the background's colour first and the title's second.
  const std::vector<Color>& colors = isOn ? selectedColors : deselectedColors;
  background->SetColor(colors.at(0));
  title->SetColor(colors.at(1));
  // Choosing the card replaces the deadline that InitCardData took from the product.
  if (isOn) CouponDeadline = DeadlineManager::Instance()->SelectedSkuCouponDeadline();
}

void MemberPackageItem::OnStart() { PlayAnim(); }

void MemberPackageItem::PlayAnim() {
  HOTFIX();
  const protocol::VipLevel level = UserInfoModel::Instance()->VipLevel();
  // The perks move only on a lifelong card, and only for a user at the month level or one of the
  // two year levels.
  if (!IsLifelongCard() || (level != VIP_MONTH && level != VIP_YEAR && level != VIP_YEAR_45)) return;
  anim->PlayAll();
  StartAnim();
}

void MemberPackageItem::StartAnim() {
  HOTFIX();
  // A second routine beside the first would have both setting the centre index, so the running one
  // is stopped.
  sliding.Stop();
  if (IsLifelongCard()) sliding = StartRoutine(Slide());
}

// With a cycle of 4, 4 children and t at 0.8, step is 1, elapsed is 3.2 and steps is 3, so the
// result is 2 plus the curve at 0.2. A curve from 0 to 1 thus moves the index from 2 to 3 during
// that step. The first step starts one below child 0. The cycle and the number of children must
// not be zero, as both end up as divisors.
float MemberPackageItem::SlideIndex(float cycle, int children, float t, const AnimationCurve& curve) {
  const float step = cycle / static_cast<float>(children);
  const float elapsed = t * cycle;
  const float steps = std::floor(elapsed / step);
  return steps - 1 + curve.Evaluate((elapsed - steps * step) / step);
}

Routine MemberPackageItem::Slide() {
  HOTFIX_ROUTINE();
  co_await WaitSeconds(kSecondsBeforeSliding);
  scrollLayoutGroup->SetCenterIndex(0);
  const int children = scrollLayoutGroup->LayoutChildrenCount();
  // Without children or a positive Settime the loop below would divide by zero, so nothing slides.
  if (children == 0 || Settime <= 0) {
    scrollLayoutGroup->SetCenterIndex(static_cast<float>(children - 1));
    co_return;
  }
  // The routine ends with the card, or when it is hidden.
  for (float t = 0;; co_await NextFrame()) {
    // Dividing by Settime makes t run from 0 to 1 in Settime seconds, whatever the frame rate; at
    // 1 the round starts over.
    t += Clock::DeltaTime() / Settime;
    if (t >= 1) t = 0;
    scrollLayoutGroup->SetCenterIndex(SlideIndex(Settime, children, t, animationCurve));
  }
}
