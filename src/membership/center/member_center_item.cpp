/*
 * Fills a membership card from a product of the server's list and its catalogue record, and tells
 * the centre page when the card is chosen. Init sets the texts and marks first and connects the
 * toggle last; from then on a change of the toggle runs TabChange, which hands product, title and
 * price to the page's SetBottom. A lifelong card also takes marks from its coupon and from the
 * running campaign, and listens for the end of the flash sale, which CloseTitle answers.
 */
#include "membership/center/member_center_item.h"

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/campaigns/activity_integration_manager.h"
#include "core/campaigns/double11_or_12_activity_manager.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/membership/member_center_manager.h"
#include "core/misc_utils.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/center/member_center_node.h"
#include "util/json_utils.h"
#include "widgets/animation/common_animation_new.h"

namespace {

/// A lifelong membership is shown as twelve instalments.
constexpr float kLifelongInstalments = 12;
constexpr const char* kCouponConfig = "CouponConfig";
/// The kind of coupon that runs out soon, whose tag swings.
constexpr int kSwingingCoupon = 3;
constexpr int kCombinationLevel = protocol::VIP_BIG;

bool IsLifelongCard(int level) { return MemberCenterManager::IsLifelong(level); }

}  // namespace

namespace MemberCenterTexts {

// A day count of -1 stands for a membership without an end; 30 gives "30天".
std::string Duration(int vipDays) { return vipDays == -1 ? "永久有效" : Format("{0}天", vipDays); }

// The order of the checks matters: a monthly membership leaves with an empty text before any
// figure is formed. For life the price is split, so 358.8 gives "最低29.9元/期". In the remaining
// cases the figure comes ready from percentageSavings, and useCouponPrice plays no part.
std::string Average(const VipSku& vipSku, float useCouponPrice) {
  if (vipSku.vipLevel == protocol::VIP_MONTH) return {};
  if (vipSku.vipDays == -1) return Format("最低{0:F1}元/期", useCouponPrice / kLifelongInstalments);
  return Format("平均每月{0:F1}元", vipSku.percentageSavings);
}

}  // namespace MemberCenterTexts

REFLECT(MemberCenterItem, HotFixBaseInheritMono, title, time, nowPrice, oldPrice, Des, outline, yearLevelUpTag,
        couponTag, bottom, secKillTab, secKillTabImg, ca, TabChange)

bool MemberCenterItem::IsShowUp(int64_t id) {
  for (const Json& row : CommonConfigManager::GetCacheData(kCouponConfig)) {
    // The first row with this coupon decides, and later duplicates are not looked at. A coupon
    // without a row does not swing.
    if (TryGetInt(row, "CouponId", -1) == id) return TryGetInt(row, "CouponType", -1) == kSwingingCoupon;
  }
  return false;
}

void MemberCenterItem::CloseTitle() {
  HOTFIX();
  secKillTab->SetActive(false);
  SecKillActivityManager::Instance()->activityEndEvent.RemoveAll(this);
  // Cleared together with the subscription, so that a later Init can subscribe again.
  _hasAddLister = false;
}

Ref<Toggle> MemberCenterItem::Tab() const { return GetComponent<Toggle>(); }

// Can run again on the same card, which is why marks are put back to hidden or still before they
// are set. The product must be in the catalogue, otherwise this throws.
void MemberCenterItem::Init(const protocol::SKU& newSku, const Ref<MemberCenterNode>& page) {
  HOTFIX(newSku, page);
  sku = newSku;
  node = page;
  yearLevelUpTag->SetActive(sku.islevelupsku());
  const VipSku* vipSku = MemberCenterManager::Instance()->GetVipSkuWithId(sku.skuid());
  if (!vipSku) throw std::runtime_error(Format("membership {0} is not in the catalogue", sku.skuid()));
  Host()->SetName(Format("{0}_{1}", sku.skuid(), protocol::VipLevel_Name(protocol::VipLevel(vipSku->vipLevel))));
  title->SetText(Tr(vipSku->title));
  time->SetText(MemberCenterTexts::Duration(vipSku->vipDays));
  nowPrice->SetText(Format("<size=36>￥</size><b>{0}</b>", sku.usecouponprice()));
  oldPrice->SetText(Format("￥{0}", sku.historyprice()));
  oldPrice->Host()->SetActive(false);
  // Hidden before ShowLifelongMarks runs, as that method only ever switches the mark on.
  secKillTab->SetActive(false);
  couponTag->SetActive(sku.usercouponid() > 0);
  ca->isAutoPlay = false;
  ca->Stop();
  if (IsLifelongCard(vipSku->vipLevel)) ShowLifelongMarks();
  const std::string average = MemberCenterTexts::Average(*vipSku, sku.usecouponprice());
  Des->SetText(average);
  Des->Host()->SetActive(!average.empty());
  // A festival sells its own way, so the banner keeps quiet then. The last card drawn has the say.
  if (node)
    node->ShowYearLevelUpBanner(!Double11Or12ActivityManager::Instance()->m_bActivityOpend && sku.islevelupsku());
  // Without the clearing, a second Init would leave two listeners, and each selection would be
  // reported twice.
  Tab()->onValueChanged.Clear();
  Tab()->onValueChanged.Add(this, [this](bool isOn) { TabChange(isOn); });
  outline->SetActive(Tab()->IsOn());
}

void MemberCenterItem::ShowLifelongMarks() {
  HOTFIX();
  if (IsShowUp(sku.usercouponid())) {
    ca->isAutoPlay = true;
    ca->PlayAngle();
  }
  const auto campaign = ActivityIntegrationManager::Instance();
  if (campaign->ShowMark(ActivityIntegrationData::ActivityMarkType::MemberCenterPage)) {
    // The mark appears only once its picture has arrived; a failed load leaves it hidden, so no
    // empty frame shows.
    MiscUtils::DownloadSpriteOrGetLocal(campaign->GetImageUrl("mark2"), {this, [this](SpritePtr sprite) {
                                                                           if (!sprite) return;
                                                                           secKillTabImg->SetSprite(std::move(sprite));
                                                                           secKillTabImg->SetNativeSize();
                                                                           secKillTab->SetActive(true);
                                                                         }});
  }
  // The flag keeps repeated drawing from subscribing the card more than once.
  if (!_hasAddLister) {
    _hasAddLister = true;
    SecKillActivityManager::Instance()->activityEndEvent.Add(this, &MemberCenterItem::CloseTitle);
  }
}

// Losing the selection only removes the outline. The card's own `bottom` is judged anew at the
// next selection, and a product without a known level hides it, because an empty level never
// equals kCombinationLevel.
void MemberCenterItem::TabChange(bool isOn) {
  HOTFIX(isOn);
  outline->SetActive(isOn);
  if (isOn) {
    const auto level = MemberCenterManager::Instance()->GetVipLevelWithId(sku.skuid());
    bottom->SetActive(level == kCombinationLevel);
  }
  if (isOn && node) node->SetBottom(sku.skuid(), title->GetText(), sku.usecouponprice());
}
