/*
 * Paints the sale's section in one of two styles and keeps its saving in step with the membership
 * lists that the manager receives. Init stores the style, and Open, Close and RefreshPrice branch
 * on it, so Init must come first. Prices travel a separate path: each received list goes through
 * LifelongCardOf, and the card it finds, if there is one, goes to RefreshPrice. The section closes
 * when the sale ends or the user's level becomes lifelong.
 */
#include "activities/flash_sale/sec_kill_activity_membercenter.h"

#include "activities/flash_sale/sec_kill_activity_tabs.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/campaigns/money.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/constants/id.h"
#include "core/membership/member_center_manager.h"
#include "core/misc_utils.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "util/json_utils.h"
#include "zorl/core/event.h"

REFLECT(SecKillActivityMembercenter, HotFixBaseInheritMono, style1, bg1, bg2, animBg1, animBg2, titleImage,
        discountText1, animText, tab, style2, discountFrame2, discountBg2, discountText2, priceText2, titleText2)

namespace {

Ref<SecKillActivityManager> Sales() { return SecKillActivityManager::Instance(); }

bool IsLifelong(int level) { return MemberCenterManager::IsLifelong(level); }

void Load(const Ref<Image>& image, const std::string& address, bool isNativeSize) {
  // The native size is that of the sprite in place, so it is taken after SetSprite. With no
  // picture, both sprite and size stay as they were.
  MiscUtils::DownloadSpriteOrGetLocal(address, {image, [image, isNativeSize](const SpritePtr& picture) {
                                                  if (!picture) return;
                                                  image->SetSprite(picture);
                                                  if (isNativeSize) image->SetNativeSize();
                                                }});
}

void Paint(const Ref<Text>& text, const std::string& value, Color colour) {
  text->SetText(value);
  text->SetColor(colour);
}

}  // namespace

// Joins the list to the shop table by item id, sorts by Sequencing from high to low and keeps the
// last lifelong card. With lifelong A at 30, a yearly card at 20 and lifelong B at 10, the result
// is B. An empty list, or one without a lifelong card, gives nullopt.
std::optional<protocol::SKU> SecKillActivityMembercenter::LifelongCardOf(const protocol::RequestVipSKUList_S2C& list) {
  const Json& shop = CommonConfigManager::GetCacheData(ConfigConstantUtils::ShopConfig);
  std::vector<SkuSeque> cards;
  for (const protocol::SKU& sku : list.skulist()) {
    const auto row =
        std::ranges::find_if(shop, [&](const Json& entry) { return TryGetInt(entry, "ItemId", -1) == sku.skuid(); });
    // Memberships without a row in the shop table are dropped. A row without Sequencing counts as
    // -1 and so sorts after all cards with numbers from 0 up.
    if (row != shop.end()) cards.push_back({sku, TryGetInt(*row, "Sequencing", -1)});
  }
  // A stable sort keeps cards of equal Sequencing in the list's order, so of two equal lifelong
  // cards the later one wins below.
  std::ranges::stable_sort(cards, std::ranges::greater{}, &SkuSeque::Seque);
  std::optional<protocol::SKU> lifelong;
  for (const SkuSeque& card : cards) {
    // No break here: each later match replaces the earlier one.
    if (IsLifelong(MemberCenterManager::Instance()->GetVipLevelWithId(card.sku.skuid()).value_or(-1)))
      lifelong = card.sku;
  }
  return lifelong;
}

void SecKillActivityMembercenter::OnCreate() {
  SetActive(false);
  // Listens even when the section is not shown; RefreshPrice then finds style 0 and writes
  // nothing.
  MemberCenterManager::Instance()->skuListReceived.Add(this, [this](const protocol::RequestVipSKUList_S2C& list) {
    if (const auto sku = LifelongCardOf(list)) RefreshPrice(*sku);
  });
  Init();
  Open();
}

void SecKillActivityMembercenter::Init() {
  HOTFIX();
  // Leaves the style at its earlier value, 0 at first, when the centre is not to show the sale.
  if (!Sales()->GetIsShowMemberCenter()) return;
  const auto& section = Sales()->data->memberCenter;
  _style = section.style;
  if (_style == 1) {
    style1->SetActive(true);
    style2->SetActive(false);
    bg1->SetColors(section.bg1ColorTop, section.bg1ColorBottom);
    bg2->SetColors(section.bg2ColorTop, section.bg2ColorBottom);
    Load(titleImage, section.titleUrl, true);
    // A fully transparent colour, alpha 0, is the data's way to switch this text off.
    discountText1->Host()->SetActive(section.titleTextColor.a > 0);
    discountText1->SetColor(section.titleTextColor);
    // The two strips share animBgColor where one's bottom and the other's top are set; their other
    // ends keep the colours they already have.
    animBg1->SetColors(animBg1->TopColor(), section.animBgColor);
    animBg2->SetColors(section.animBgColor, animBg2->BottomColor());
    Paint(animText, Tr(section.animText), section.animTextColor);
    tab->Init(section.tab);
  } else if (_style == 2) {
    style1->SetActive(false);
    style2->SetActive(true);
    discountFrame2->SetColor(section.discountFrameColor);
    Load(discountBg2, section.discountBgUrl, false);
    discountText2->SetColor(section.priceTextColor);
    priceText2->SetColor(section.priceTextColor);
    Paint(titleText2, section.titleText, section.titleTextColor);
  }
}

void SecKillActivityMembercenter::Open() {
  HOTFIX();
  if (!Sales()->GetIsShowMemberCenter()) return;
  // Unsubscribing first leaves one subscription however often Open runs.
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipLevelUpdated, this, &SecKillActivityMembercenter::UserVipSkuIdUpdate);
  Zorl::CoreModule::Event::Subscribe(ID::UserVipLevelUpdated, this, &SecKillActivityMembercenter::UserVipSkuIdUpdate);
  Sales()->activityEndEvent.RemoveAll(this);
  Sales()->activityEndEvent.Add(this, &SecKillActivityMembercenter::Close);
  SetActive(true);
  if (_style == 1) tab->Open();
}

void SecKillActivityMembercenter::Close() {
  HOTFIX();
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipLevelUpdated, this, &SecKillActivityMembercenter::UserVipSkuIdUpdate);
  Sales()->activityEndEvent.RemoveAll(this);
  SetActive(false);
  // The tab belongs to style 1, the same condition under which Open opened it.
  if (_style == 1) tab->Close();
}

void SecKillActivityMembercenter::UserVipSkuIdUpdate(protocol::VipLevel level) {
  HOTFIX(level);
  if (IsLifelong(level)) Close();
}

void SecKillActivityMembercenter::RefreshPrice(const protocol::SKU& sku) {
  HOTFIX(sku);
  // The subtraction is done in whole fen, which avoids the rounding errors of float prices. A
  // history price of 398 yuan and a sale price of 198 give a saving of 200. Style 2 shows saving
  // and price, style 1 the saving alone.
  const int64_t price = Money::FenOf(sku.usecouponprice());
  const std::string saving = Money::YuanText(Money::FenOf(sku.historyprice()) - price);
  if (_style == 2) {
    discountText2->SetText(Format("<size=36>￥</size>{0}", saving));
    priceText2->SetText(Format("{0}得永久VIP", Money::YuanText(price)));
  } else if (_style == 1) {
    discountText1->SetText(saving);
  }
}
