/*
 * Loads the membership tables into lists, asks the server what is on sale, and applies purchase
 * notices to the user's record. Init must run before a lookup by product id can find a row, since
 * those lookups search vipSkuList. The kept server list depends on the same lookups to turn its
 * product ids into levels. A payment's result and the pushed alert both lead to NewVipAlertS2c,
 * which drops repeats. Coupon end times are left with DeadlineManager, whose getters hide those
 * that have passed.
 */
#include "core/membership/member_center_manager.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/constants/constant_utils.h"
#include "core/feature.h"
#include "core/misc_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/strings.h"
#include "net/message_processor.h"
#include "net/server_time_manager.h"
#include "util/json_utils.h"

using namespace protocol;

REFLECT(MemberCenterManager, HotFixBase, GetVipNameWithId, GetUseCouponPrice)

namespace {

// Compares the id as text with the first column. An id that matches no row gives null, and the
// getters that use this then fall back on their defaults.
Json ShopRow(int id) {
  return MiscUtils::MathJsonByIndex(CommonConfigManager::GetCacheData(ConfigConstantUtils::ShopConfig),
                                    std::to_string(id), 0);
}

void Install() {
  // A payment may change what is on offer, so the list is asked for again. If the result already
  // carries an alert, it is applied here without waiting for the push.
  PayRoutes::Current().paid.Add(AppLifetime(), [](const RequestPayResult_S2C& result) {
    MemberCenterManager::Instance()->RequestVipSkuList();
    if (result.has_newvipalert()) MemberCenterManager::Instance()->NewVipAlertS2c(result.newvipalert());
  });
  // Both deadlines belong to the account, so they are cleared before another user can log in and
  // see them.
  AccountHooks::Current().loggingOut.Add(AppLifetime(), [] {
    DeadlineManager::Instance()->selectedSkuCouponDeadline = DeadlineManager::Instance()->lifelongVipCouponDeadline = 0;
  });
}

const Feature kCatalogue("membership catalogue", Install);

}  // namespace

const ShopRules& MemberCenterManager::Rules() {
  // Built on the first call and then kept, so the three tables must be in the cache by that time.
  static const ShopRules rules(CommonConfigManager::GetCacheData("VipLevelConfig"),
                               CommonConfigManager::GetCacheData(ConfigConstantUtils::ShopConfig),
                               CommonConfigManager::GetCacheData(ConfigConstantUtils::VipSkuConfig));
  return rules;
}

void MemberCenterManager::Init() {
  HOTFIX();
  privilegeSpriteBundle = BundleManager::Instance()->GetSpriteBundle(ConstantUtils::PrivilegeSpriteBundleName);
  // Both lists are emptied before they are filled, so that a second Init replaces the rows instead
  // of doubling them.
  vipRightList.clear();
  for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::VipRightConfig)) {
    vipRightList.push_back({TryGetInt(row, "Id", -1), TryGetString(row, "Title"), TryGetString(row, "Desc"),
                            TryGetString(row, "IconLRA")});
  }
  vipSkuList.clear();
  for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::VipSkuConfig)) {
    // Missing numbers become -1. For Type that matches none of the named kinds, so IsCombination
    // answers false for such a row.
    vipSkuList.push_back({TryGetInt(row, "ItemId", -1), TryGetString(row, "Title"), TryGetInt(row, "VipLevel", -1),
                          TryGetFloat(row, "Averagedailyprice", -1), TryGetFloat(row, "PercentageSavings", -1),
                          TryGetInt(row, "DisplayDays", -1), VipSku::SkuType(TryGetInt(row, "Type", -1))});
  }

  MessageEventPoolManager::AddMessageListener(this, NEW_VIP_ALERT_S2C,
                                              [this](const Msg_S2C& msg) { NewVipAlertS2c(msg.newvipalert()); });
  MessageEventPoolManager::AddMessageListener(this, ALERT_FINISH_BUY_SKU_S2C, [this](const Msg_S2C&) {
    finishedBuying.Invoke();
    PayRoutes::Current().payAction(true);
  });
}

void MemberCenterManager::RequestVipSkuList(Callback<const Msg_S2C&> action) {
  HOTFIX(action);
  // A callback without an owner counts as none given, and the reply then goes to the handler that
  // keeps the list.
  if (action.GetOwner().IsEmpty()) action = {this, &MemberCenterManager::RequestVipSKUListS2C};
  MessageEventPoolManager::AddMessageListener(REQUEST_VIP_SKU_LIST_S2C, [action](const Msg_S2C& msg) {
    // Removing the listener may destroy this lambda along with its captured `action`, so a copy is
    // taken first. Removal comes before delivery so that a callback which asks for the list again
    // does not lose its new listener.
    const auto deliver = action;
    MessageEventPoolManager::RemoveCommonListener(REQUEST_VIP_SKU_LIST_S2C);
    deliver(msg);
  });
  RequestVipSKUList_C2S request;
  request.set_platform(MiscUtils::GetPlatform());
  request.set_ishuawei(RuntimeTool::IsHuaWeiCP());
  request.set_activeno(SecKillActivityManager::Instance()->GetCurActiveId());
  MessageProcessor::SendHttpMessage(request);
}

void MemberCenterManager::RequestVipSKUListS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  // Stored before anything else, because FirstListed searches this copy.
  lastSkuList = msg.requestvipskulist();
  const auto user = UserInfoModel::Instance();
  // A user flagged IsReadCoinNewUser is offered VIP_LIFELONG_55 unless already on VIP_YEAR; the
  // others get VIP_LIFELONG. If the chosen level is not listed, the deadline keeps its former
  // value.
  if (const SKU* lifelong =
          FirstListed(user->IsReadCoinNewUser && user->VipLevel() != VIP_YEAR ? VIP_LIFELONG_55 : VIP_LIFELONG)) {
    DeadlineManager::Instance()->lifelongVipCouponDeadline = lifelong->couponendtime();
  }
  skuListReceived.Invoke(lastSkuList);
}

// The level of each entry is looked up in the tables by product id. An id that they lack gives
// nullopt, which equals no level, so the entry is passed over. The pointer leads into lastSkuList
// and must not be kept beyond the next reply.
const SKU* MemberCenterManager::FirstListed(int vipLevel) const {
  for (const SKU& sku : lastSkuList.skulist()) {
    if (GetVipLevelWithId(sku.skuid()) == vipLevel) return &sku;
  }
  return nullptr;
}

float MemberCenterManager::GetUseCouponPrice(VipLevel vipLevel) const {
  HOTFIX_VALUE(vipLevel);
  if (const SKU* sku = FirstListed(vipLevel)) return sku->usecouponprice();
  throw std::logic_error("无法获取永久会员的价格");
}

// The pointer leads into vipSkuList, which Init refills, so it must not be held across an Init. Of
// two rows with the same id, the first wins.
const VipSku* MemberCenterManager::GetVipSkuWithId(int skuId) const {
  const auto sku = std::ranges::find(vipSkuList, skuId, &VipSku::itemId);
  return sku == vipSkuList.end() ? nullptr : &*sku;
}

bool MemberCenterManager::IsCombination(int skuId) const {
  const VipSku* sku = GetVipSkuWithId(skuId);
  return sku && sku->skuType == VipSku::SkuType::GroupVip;
}

// An unknown product gives nullopt, whereas a row without a level gives -1; callers can tell the
// two apart.
std::optional<int> MemberCenterManager::GetVipLevelWithId(int id) const {
  const VipSku* sku = GetVipSkuWithId(id);
  return sku ? std::optional(sku->vipLevel) : std::nullopt;
}

std::string MemberCenterManager::GetVipNameWithId(int id) const {
  const VipSku* sku = GetVipSkuWithId(id);
  return sku ? Tr(sku->title) : "";
}

// Several products may share a level, and the first in table order gives the name.
std::string MemberCenterManager::GetVipNameWithType(int vipLevel) const {
  const auto sku = std::ranges::find(vipSkuList, vipLevel, &VipSku::vipLevel);
  return sku == vipSkuList.end() ? "" : Tr(sku->title);
}

std::string MemberCenterManager::GetSkuWithId(int id) { return Tr(TryGetString(ShopRow(id), "ItemName")); }
std::string MemberCenterManager::GetCurrencyTypeWithId(int id) { return TryGetString(ShopRow(id), "CurrencyType"); }
float MemberCenterManager::GetReadCoinWithSkuid(int skuId) {
  return TryGetFloat(ShopRow(skuId), "GiftCardExchangeItemsId", -1);
}
int MemberCenterManager::GetSkuTypeWithSkuid(int skuId) { return TryGetInt(ShopRow(skuId), "SKUType", -1); }

float MemberCenterManager::GetHistoryPriceWithId(int id) {
  const Json row = ShopRow(id);
  return row.is_null() ? 0 : TryGetFloat(row, "HistoryPrice", -1);
}

float MemberCenterManager::GetPriceWithId(int id) {
  if (ShopRow(id).is_null()) return 0;
  // The price is the second field of the currency text: "CNY,30" gives 30, while "CNY" or "CNY,x"
  // gives -1.
  const auto fields = Split(GetCurrencyTypeWithId(id), ",");
  return fields.size() < 2 ? -1 : TryParseDouble(fields[1]).value_or(-1);
}

void MemberCenterManager::NewVipAlertS2c(const NewVipAlert_S2C& alert) {
  HOTFIX(alert);
  const auto user = UserInfoModel::Instance();
  // The insertion fails if the same triple was applied before, which ends the call. The end time
  // in it lets a renewal of the same product count, and the user id keeps accounts apart. The set
  // is held in memory only.
  if (!appliedAlerts.emplace(user->UserId(), alert.skuid(), alert.endtime()).second) return;
  // The steps below change the local record at once, without waiting for this reply.
  MessageProcessor::SendHttpMessage(REQUEST_USER_INFO_C2S);
  user->RefreshVIP(true);
  const std::string referralKey = ConstantUtils::fissionActiveTip + user->UserId();
  // An existing value is left alone, so a later purchase does not set the tip back to "show".
  if (!Prefs::HasKey(referralKey)) Prefs::SetString(referralKey, "show");
  user->RefreshVipEndTime(alert.endtime());

  // For a product that the tables lack, the level comes with the user's record.
  const VipLevel oldLevel = user->VipLevel();
  const int listed = GetVipLevelWithId(alert.skuid()).value_or(oldLevel);
  // A listed level outside the enum, such as the -1 of a missing cell, also falls back on the old
  // level. With both levels equal, neither the coins nor the level change below.
  const VipLevel newLevel = VipLevel_IsValid(listed) ? VipLevel(listed) : oldLevel;
  // The server adds the same coins to the balance that it keeps.
  if (const ShopRules::Product* product = Rules().Find(alert.skuid()); product && newLevel != oldLevel) {
    // The bonus depends on the level held before the purchase, so it is worked out before
    // RefreshVIPLevel. The sum is made in 64 bits so that it cannot overflow an int.
    if (const int coins = Rules().BonusCoins(*product, oldLevel); coins > 0)
      user->RefreshReadCoinNum(int64_t{user->ReadCoin()} + coins);
  }
  // As the server does, the membership keeps the higher of the two levels.
  if (Rules().LevelOf(newLevel).rank > Rules().LevelOf(oldLevel).rank) user->RefreshVIPLevel(newLevel);
  // Raised last, so that listeners read the new end time, coins and level.
  membershipOpened.Invoke(alert, oldLevel < newLevel);
}

// Measured against the server's clock. A deadline of exactly now is still returned; a millisecond
// later it reads as 0. An unset 0 stays 0.
int64_t DeadlineManager::IfAhead(int64_t deadline) {
  return deadline < Manager::ServerTimeManager::Instance()->NowMilliseconds() ? 0 : deadline;
}
