/*
 * Asks the server which festivals run, keeps the preferred one, and prepares the products and the
 * daily opening of its sale. RequestActivityState stores the login callback, TakeActiveList sets
 * the festival and the open flag, and Finish runs the callback, also after a failure. Flags in
 * Prefs, keyed by account, remember whether the tip was shown and whether the sale was opened
 * today.
 */
#include "core/campaigns/double11_or_12_activity_manager.h"

#include "core/assets/common_config_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/hooks/activity_hooks.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/base/date_time.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/json_utils.h"

REFLECT(Double11Or12ActivityManager, HotFixBase, RequestActivityState, CheckTodayOpened, ChangeOpenedState,
        RequestVIPSkulist, InitSKUList, OpenSaleScreen)

namespace {

using NewActiveEnum = Double11Or12ActivityManager::NewActiveEnum;

/// In the order in which they are preferred when several run.
constexpr std::pair<protocol::ActiveEnum, NewActiveEnum> kFestivals[] = {
    {protocol::DOUBLE_11_ACTIVE, NewActiveEnum::DOUBLE_11_ACTIVE},
    {protocol::DOUBLE_12_ACTIVE, NewActiveEnum::DOUBLE_12_ACTIVE},
    {protocol::NEW_YEAR_ACTIVE, NewActiveEnum::NEW_YEAR_ACTIVE},
    {protocol::ACTIVE_NEW_SPRING, NewActiveEnum::SPRING_FESTIVAL_ACTIVE},
    {protocol::ACTIVE_SCHOOL_OPEN, NewActiveEnum::SCHOOL_OPENS_ACTIVE},
};

// Each festival has its own prefix, so a tip seen for one does not hide that of another. Changing
// a prefix makes its tip appear once more for everyone.
const char* TipKeyPrefixOf(NewActiveEnum festival) {
  switch (festival) {
    case NewActiveEnum::DOUBLE_12_ACTIVE: return "mydouble12ActiceTip_2024";
    case NewActiveEnum::NEW_YEAR_ACTIVE: return "mynewYearActiceTip_2024";
    case NewActiveEnum::SPRING_FESTIVAL_ACTIVE: return "myspringFesativalActiveTip_2025";
    case NewActiveEnum::SCHOOL_OPENS_ACTIVE: return "myschoolOpenActiveTip_2025";
    default: return "mydouble11ActiceTip_2024";
  }
}

std::string UserId() { return UserInfoModel::Instance()->UserId(); }

}  // namespace

void Double11Or12ActivityManager::RequestActivityState(Callback<> action) {
  HOTFIX(action);
  loginAction = std::move(action);
  // Cleared before adding, so that repeated requests do not leave several failure handlers behind.
  MessageRoutes::ResultOf(protocol::REQUEST_USER_ACTIVE_LIST_C2S).failed.RemoveAll(this);
  MessageRoutes::ResultOf(protocol::REQUEST_USER_ACTIVE_LIST_C2S)
      .failed.Add(this, &Double11Or12ActivityManager::Finish);
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_USER_ACTIVE_LIST_S2C,
                                              [this](const protocol::Msg_S2C& reply) {
                                                // The festival is set before Finish, because the
                                                // callback goes on to read it.
                                                TakeActiveList(reply.requestuseractivelist());
                                                Finish();
                                              });
  MessageProcessor::SendHttpMessage(protocol::REQUEST_USER_ACTIVE_LIST_C2S);
}

void Double11Or12ActivityManager::TakeActiveList(const protocol::RequestUserActiveList_S2C& reply) {
  if (reply.useractiveinfo().empty()) {
    m_bActivityOpend = false;
    return;
  }
  m_bActivityOpend = true;
  // The order of kFestivals decides, not that of the reply: if the New Spring and Double 12
  // festivals both run, Double 12 is taken.
  for (const auto& [kind, festival] : kFestivals) {
    if (std::ranges::count(reply.useractiveinfo(), kind, &protocol::UserActiveInfo::activeenum) > 0) {
      m_CurActiveEnum = festival;
      return;
    }
  }
  // The reply held only kinds that the table does not know, which counts as no festival.
  m_CurActiveEnum = NewActiveEnum::None;
  m_bActivityOpend = false;
}

void Double11Or12ActivityManager::Finish() {
  MessageRoutes::ResultOf(protocol::REQUEST_USER_ACTIVE_LIST_C2S).failed.RemoveAll(this);
  // The member is emptied before the call, so the action may itself start a new request and store
  // another callback without losing it.
  std::exchange(loginAction, {})();
}

std::string Double11Or12ActivityManager::TipKey() const { return TipKeyPrefixOf(m_CurActiveEnum) + UserId(); }

bool Double11Or12ActivityManager::IsTipShown() const { return Prefs::GetInt(TipKey()) == 1; }

// True only the first time for this festival and account, so the caller can show the tip on that
// result alone.
bool Double11Or12ActivityManager::MarkTipShown() {
  if (IsTipShown()) return false;
  Prefs::SetInt(TipKey(), 1);
  return true;
}

std::string Double11Or12ActivityManager::TodayKey() const {
  const DateTime today = DateTime::Now();
  // The date is part of the key, so the flag lapses by itself at midnight. User 42 on 5 January
  // 2025 gets "CheckTodayOpened_42_2025_1_5".
  return Format("{0}{1}_{2}_{3}_{4}", "CheckTodayOpened_", UserId(), today.Year(), today.Month(), today.Day());
}

bool Double11Or12ActivityManager::CheckTodayOpened() const { return Prefs::GetInt(TodayKey()) == 1; }

void Double11Or12ActivityManager::ChangeOpenedState() { Prefs::SetInt(TodayKey(), 1); }

void Double11Or12ActivityManager::RequestVIPSkulist(Callback<> action) {
  HOTFIX(action);
  MemberCenterManager::Instance()->RequestVipSkuList(
      {this, [this, action](const protocol::Msg_S2C& reply) { InitSKUList(reply.requestvipskulist(), action); }});
}

void Double11Or12ActivityManager::InitSKUList(const protocol::RequestVipSKUList_S2C& s2C, Callback<> finishAction) {
  HOTFIX(s2C, finishAction);
  _s2C = s2C;
  // Emptied first, so a lifelong member is left with no products rather than those of an earlier
  // reply.
  sKUs.clear();
  if (MemberCenterManager::IsLifelong(UserInfoModel::Instance()->VipLevel())) return;
  const Json& shop = CommonConfigManager::GetCacheData(ConfigConstantUtils::ShopConfig);
  for (const protocol::SKU& sku : s2C.skulist()) {
    const auto row =
        std::ranges::find_if(shop, [&](const Json& entry) { return TryGetInt(entry, "ItemId", -1) == sku.skuid(); });
    // A product without a row in the shop configuration is dropped. One whose row has no
    // Sequencing gets -1.
    if (row != shop.end()) sKUs.push_back({sku, TryGetInt(*row, "Sequencing", -1)});
  }
  // The highest Sequencing comes first and -1 goes behind the others; equal ones keep the server's
  // order. Values 1, 3, -1, 3 become 3, 3, 1, -1.
  std::ranges::stable_sort(sKUs, std::ranges::greater{}, &SkuSeque::Seque);
  if (finishAction) finishAction();
}

void Double11Or12ActivityManager::OpenSaleScreen(Callback<> then) {
  HOTFIX(then);
  if (CheckTodayOpened()) return then();
  // Set before the node opens, so that it is in place when the screen needs it. The day is marked
  // in this callback and not on opening, and before the next step runs.
  saleScreenClosed = {this, [this, then] {
                        ChangeOpenedState();
                        then();
                      }};
  NodeManager::OpenNode(ActivityHooks::kDouble11And12Node);
}
