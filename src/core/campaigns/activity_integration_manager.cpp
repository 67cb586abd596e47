/*
 * Fetches the user's one campaign, decides which of its displays are due, and steers the screens
 * after login. RequestShowActive stores a callback, TakeCampaign parses the reply into
 * activityData, and a second request fetches the products if the landing page lists goods; the
 * callback then runs on success or failure. The Show methods all need a campaign that is valid by
 * date and meant for the user's membership group, and the landing page and pop-up also pass
 * IsOpenActivity, which keeps its stamps in Prefs. The node manager asks for running festivals
 * first and only then picks a landing page, a sale or the home screen.
 */
#include "core/campaigns/activity_integration_manager.h"

#include "core/campaigns/activity_integration_test_manager.h"
#include "core/campaigns/campaign_displays.h"
#include "core/campaigns/double11_or_12_activity_manager.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/constants/constant_utils.h"
#include "core/feature.h"
#include "core/hooks/activity_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/screens/page_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "net/message_processor.h"
#include "net/oss_utils.h"
#include "net/server_time_manager.h"
#include "util/app_settings.h"

using namespace ActivityIntegrationData;

REFLECT(ActivityIntegrationManager, HotFixBase, ActivityIsValid, IsTargetUser, PendantJumpTo, BannerJumpTo)
REFLECT(ActivityIntegrationNodeManager, HotFixBase, OpenActivityNode, OpenMainPage, CloseActivityLandingPage)

namespace {

constexpr int64_t kMillisecondsPerDay = 86'400'000;

// In seconds, while a campaign's dates are in milliseconds: callers compare it with
// startTimeOfSecond and endTimeOfSecond, or multiply it by 1000.
int64_t ServerSeconds() { return Manager::ServerTimeManager::Instance()->GetServerTimestamp(); }
std::string TodayText() { return DateTime::Now().ToString("yyyy-MM-dd"); }

// Tests the highest level first, because each test is "at least": with the month first, a yearly
// or lifelong member would count as monthly. Anything below VIP_MONTH is a non-member.
MembershipType GroupOf(protocol::VipLevel level) {
  if (level >= protocol::VIP_LIFELONG) return MembershipType::LifetimeMember;
  if (level >= protocol::VIP_YEAR) return MembershipType::AnnualMember;
  return level >= protocol::VIP_MONTH ? MembershipType::MonthlyMember : MembershipType::NonMember;
}

// The lists hold colours without the leading "#". An index past the end gives white, so with two
// colours GradientBottom, index 2, becomes "#FFFFFF".
std::string ColourAt(const std::vector<std::string>& colours, size_t index) {
  return "#" + (index < colours.size() ? colours[index] : "FFFFFF");
}

/// The id of the flash sale that serves campaigns of that kind.
std::optional<int> FlashSaleOf(ActivityType type) {
  switch (type) {
    case ActivityType::NewUserWelcomeGift: return 1001;
    case ActivityType::Anniversary: return 1002;
    case ActivityType::FreePermanent: return 1003;
    // No value marks a kind that the flash sale does not serve, which is what IsOld tests. A kind
    // added here also needs its case in JumpToLandingPage, or its landing page will not open the
    // sale.
    default: return std::nullopt;
  }
}

void Install() {
  ActivityCountDownHooks::Current().openAgreement = {
      AppLifetime(), [](int skuId) { ActivityIntegrationManager::Instance()->JumpToUrl(skuId); }};
  // Gives 0 without a campaign. The campaign is looked up at each call, so a newly received one
  // counts at once.
  ActivityCountDownHooks::Current().activityEndTime = [] {
    const auto& campaign = ActivityIntegrationManager::Instance()->GetActivityData();
    return campaign ? campaign->endTime : 0;
  };
  // The campaign was chosen for the account that logs out, so it must not stay for the next one.
  AccountHooks::Current().loggedOut.Add(AppLifetime(), [] { ActivityIntegrationManager::Instance()->Clear(); });
}

const Feature kCampaigns("campaigns", Install);

}  // namespace

void ActivityIntegrationManager::InitData(Callback<> action) {
  HOTFIX(action);
  // On the test channel the panel takes over the callback and calls RequestShowActive itself once
  // a campaign is picked.
  if (RuntimeTool::IsTestChannel()) return ActivityIntegrationTestManager::CeShiActivity(std::move(action));
  RequestShowActive(std::move(action), GetLastShowActiveIds(), false);
}

void ActivityIntegrationManager::RequestShowActive(Callback<> action, const std::vector<int>& ids, bool isForced) {
  HOTFIX(action, ids, isForced);
  // There is one slot for the callback, so a second request made before the first is answered
  // replaces its action.
  continuation = std::move(action);
  // Reset before sending, so that after a failure ShowActive does not report the campaign of an
  // earlier answer.
  showActive = false;
  for (const auto request : {protocol::REQUEST_SHOW_ACTIVE_C2S, protocol::REQUEST_ACTIVE_SKU_LIST_C2S}) {
    // Removing the handlers first keeps repeated requests from piling them up. Both requests are
    // covered, as either can be the one that ends the wait.
    MessageRoutes::ResultOf(request).failed.RemoveAll(this);
    MessageRoutes::ResultOf(request).failed.Add(this, &ActivityIntegrationManager::Continue);
  }
  const auto received = [this, isForced](const protocol::RequestShowActive_S2C& reply) {
    TakeCampaign(reply, isForced);
    activityData && !activityData->landingPageGoods.goods_android.empty() ? RequestActiveSkuList() : Continue();
  };
  MessageProcessor::RequestShowActive({this, received}, ids);
}

// Without a campaign in the reply, or with text that does not parse, the former activityData stays
// for display. Only its requestNext is turned off, so that closing a landing page does not ask
// again.
void ActivityIntegrationManager::TakeCampaign(const protocol::RequestShowActive_S2C& reply, bool isForced) {
  const auto campaign = reply.showactive() ? ActivityData::Parse(reply.activejson()) : std::nullopt;
  showActive = campaign.has_value();
  if (!campaign) {
    if (activityData) activityData->requestNext = false;
    return;
  }
  activityData = campaign;
  activityParam = reply.param();
  if (isForced) {
    // Only the dates are forced; the user's group is still checked. If the server's time is
    // 1,700,000,000 s, the campaign runs from 1,699,913,600,000 to 1,700,086,400,000 ms.
    activityData->startTime = ServerSeconds() * 1000 - kMillisecondsPerDay;
    activityData->endTime = ServerSeconds() * 1000 + kMillisecondsPerDay;
  }
  // Only campaigns that lead on to another are remembered, since the ids tell the next request
  // what has been shown today.
  if (campaign->requestNext) AddLastShowActiveIds(campaign->id);
}

void ActivityIntegrationManager::RequestActiveSkuList() {
  std::vector<int> ids;
  for (const LandingPageGoods& goods : activityData->landingPageGoods.goods_android) {
    // Goods of type Img are left out of the request: Img 5, Member 7 and NoMember 9 ask for 7 and
    // 9.
    if (goods.goodsType != LandingPageGoodsShowType::Img) ids.push_back(goods.goodsId);
  }
  const auto received = [this](const protocol::RequestActiveSKUList_S2C& reply) {
    // Filled before Continue, so that the waiting action can already use GetVipSku.
    skuList.assign(reply.skus().begin(), reply.skus().end());
    Continue();
  };
  MessageProcessor::RequestActiveSkuList(ids, {this, received});
}

void ActivityIntegrationManager::RequestCheckSKUEnableBuy(int skuId, Callback<> action) {
  HOTFIX(skuId, action);
  const auto received = [action](const protocol::RequestCheckSKUEnableBuy_S2C& reply) {
    reply.enable() ? action() : Toast("您已经购买过此商品");
  };
  MessageProcessor::RequestCheckSKUEnableBuy({this, received}, skuId);
}

void ActivityIntegrationManager::Clear() {
  HOTFIX();
  activityData.reset();
  activityParam.clear();
  showActive = false;
}

std::vector<int> ActivityIntegrationManager::GetLastShowActiveIds() const {
  std::vector<int> ids;
  // A list saved on another day counts as empty, which makes every campaign new again each day.
  if (Prefs::GetString(ConfigConstantUtils::lastShowActiveIdsDate) != TodayText()) return ids;
  for (const std::string& piece : Split(Prefs::GetString(ConfigConstantUtils::lastShowActiveIds), ",")) {
    if (const auto id = TryParseInt(piece)) ids.push_back(*id);
  }
  return ids;
}

// Reads the old list before writing the date, or yesterday's ids would pass for today's. With
// "3,7" saved today, 7 changes nothing and 9 gives "3,7,9"; with "3,7" saved yesterday, 9 gives
// "9".
void ActivityIntegrationManager::AddLastShowActiveIds(int id) {
  std::vector<int> ids = GetLastShowActiveIds();
  if (std::ranges::count(ids, id) == 0) ids.push_back(id);
  Prefs::SetString(ConfigConstantUtils::lastShowActiveIds, fmt::to_string(fmt::join(ids, ",")));
  Prefs::SetString(ConfigConstantUtils::lastShowActiveIdsDate, TodayText());
}

bool ActivityIntegrationManager::ActivityIsValid() const {
  HOTFIX_VALUE();
  if (!activityData) return false;
  const int64_t now = ServerSeconds();
  // Both ends are included, in whole seconds: an end of 10,999 ms still holds during second 10.
  // The test channel ignores the dates but still needs a campaign.
  return RuntimeTool::IsTestChannel() ||
         (activityData->startTimeOfSecond() <= now && now <= activityData->endTimeOfSecond());
}

bool ActivityIntegrationManager::IsTargetUser() const {
  HOTFIX_VALUE();
  // An empty userType matches no one, so a campaign that leaves it out is never due.
  return activityData && std::ranges::count(activityData->userType, GroupOf(UserInfoModel::Instance()->VipLevel())) > 0;
}

bool ActivityIntegrationManager::IsOpenActivity(ShowFrequencyType frequency, const std::string& constantUtilsKey) {
  HOTFIX_VALUE(frequency, constantUtilsKey);
  if (!IsDue()) return false;
  // The account and the campaign are part of the key, so another user on the device, or a new
  // campaign, starts afresh.
  const std::string key =
      Format("{0}-{1}-{2}", constantUtilsKey, UserInfoModel::Instance()->UserId(), activityData->id);
  // Compares and writes in one step, so a second call with the same stamp returns false even if
  // nothing was shown. Call it last, when the other conditions already hold.
  const auto isNewStamp = [](const std::string& stampKey, const std::string& stamp) {
    const bool isNew = Prefs::GetString(stampKey) != stamp;
    Prefs::SetString(stampKey, stamp);
    return isNew;
  };
  switch (frequency) {
    case ShowFrequencyType::Once: return isNewStamp(key, "1");
    case ShowFrequencyType::OncePerDay: return isNewStamp(key + "-Date", TodayText());
    // A frequency that the JSON leaves out is 0, which is none of the named values, and so never
    // opens.
    default: return frequency == ShowFrequencyType::EveryTime;
  }
}

bool ActivityIntegrationManager::ShowPopupWindow(PopupWindowTimingType timing) const {
  return IsDue() && activityData->popupWindow.show && activityData->popupWindow.timing == timing;
}

bool ActivityIntegrationManager::OpenPopup(PopupWindowTimingType timing) {
  HOTFIX_VALUE(timing);
  // The order matters: a pop-up meant for another timing stops at ShowPopupWindow and does not use
  // up its showing.
  return ShowPopupWindow(timing) &&
         IsOpenActivity(activityData->popupWindow.frequency, ConfigConstantUtils::isShowActivityPopup);
}

DisplayType ActivityIntegrationManager::GetPendantType() const {
  return IsDue() ? activityData->pendant.showType : DisplayType::None;
}

// A list too short for the index means no mark: with two entries, MemberCenterCd, index 2, is off.
bool ActivityIntegrationManager::ShowMark(ActivityMarkType type) const {
  const auto index = static_cast<size_t>(type);
  return IsDue() && index < activityData->mark.size() && activityData->mark[index];
}

int64_t ActivityIntegrationManager::GetActivityCd() const {
  return ShowMark(ActivityMarkType::MemberCenterCd) ? activityData->endTimeOfSecond() - ServerSeconds() : 0;
}

// Looks at the kind alone, not at the dates or the user's group.
bool ActivityIntegrationManager::IsOld() const { return activityData && FlashSaleOf(activityData->type); }

void ActivityIntegrationManager::SetOldActivityData() const {
  HOTFIX();
  if (IsOld()) SecKillActivityManager::Instance()->SetData(*FlashSaleOf(activityData->type));
}

void ActivityIntegrationManager::PendantJumpTo() {
  // The due test belongs here because a jump to the landing page is forced and skips it there.
  if (IsDue()) ActivityIntegrationNodeManager::Instance()->BaseJumpTo(activityData->pendant.jumpTo);
}

void ActivityIntegrationManager::BannerJumpTo() {
  if (IsDue()) ActivityIntegrationNodeManager::Instance()->BaseJumpTo(activityData->banner.jumpTo);
}

std::string ActivityIntegrationManager::GetImageUrl(const std::string& imgName) const {
  // A root from the settings must end in a slash, as the default does, because ossPath is appended
  // directly. An ossPath of "spring" and the name "mark" end in "spring/mark.png".
  const std::string root =
      AppSettings::Current().Get("campaignImageRoot", OSSUtils::OssRootUrl() + "ActivityIntegration/");
  return root + activityData.value().ossPath + "/" + imgName + ".png";
}

std::string ActivityIntegrationManager::GetBgColorLandingPage(ActivityColorType colorType) const {
  return ColourAt(activityData.value().landingPage.background_color, static_cast<size_t>(colorType));
}

std::string ActivityIntegrationManager::GetBgColorPopupWindow(ActivityColorType2 colorType) const {
  // The pop-up has its own numbering: its CdText is index 0, while the landing page's is index 3.
  return ColourAt(activityData.value().popupWindow.background_color, static_cast<size_t>(colorType));
}

std::string ActivityIntegrationManager::GetActivityTimeText() const {
  return Format("活动时间:{0:yyyy.M.d}-{1:yyyy.M.d}", DateTime::FromUnixMilliseconds(activityData.value().startTime),
                DateTime::FromUnixMilliseconds(activityData->endTime));
}

std::string ActivityIntegrationManager::GetAgreementText(int skuId) const {
  const auto& agreements = activityData.value().agreementData;
  // Takes the first agreement of the product, whereas JumpToUrl opens every one that matches.
  const auto own = std::ranges::find(agreements, skuId, &AgreementData::goodsId);
  if (own != agreements.end()) return own->content;
  return "<color=#333333>请在购买前仔细阅读</color><link=2000030>《Velorin会员服务协议》</link>，"
         "<color=#333333>点击同意即代表您已知悉协议内容。</color>";
}

void ActivityIntegrationManager::SetActivityLastTime(const std::string& markUrl) const {
  // Saved as text in seconds, not milliseconds. The keys are shared with the pages that read them,
  // so rename them only together.
  Prefs::SetString("activityStartTime", ToString(activityData.value().startTimeOfSecond()));
  Prefs::SetString("activityEndTime", ToString(activityData->endTimeOfSecond()));
  Prefs::SetString("activityLastMarkUrl", markUrl);
}

void ActivityIntegrationManager::JumpToUrl(int skuId) const {
  HOTFIX(skuId);
  std::vector<std::string> addresses;
  // The copy lives as long as the loop and is empty without a campaign, so the link then still
  // opens the usual agreement below.
  for (const ActivityData campaign = activityData.value_or(ActivityData());
       const auto& agreement : campaign.agreementData) {
    if (agreement.goodsId == skuId) addresses.push_back(agreement.jumpTo);
  }
  if (addresses.empty()) {
    addresses = {
        AppSettings::Current().Get("memberAgreementUrl", OSSUtils::OssRootUrl() + "pages/member-agreement.html")};
  }
  for (const std::string& address : addresses) ThirdPartySdkManager::Instance()->OpenURL(address);
}

// A product is found by its present or its former id, and is null if neither matches. The pointer
// leads into skuList, so do not keep it across another product request, whose reply refills the
// list.
const protocol::SKU* ActivityIntegrationManager::GetVipSku(int skuId) const {
  const auto sku = std::ranges::find_if(
      skuList, [&](const auto& item) { return item.skuid() == skuId || item.oldskuid() == skuId; });
  return sku == skuList.end() ? nullptr : &*sku;
}

void ActivityIntegrationNodeManager::OpenActivityNode() {
  HOTFIX();
  const auto campaigns = ActivityIntegrationManager::Instance();
  const auto& campaign = campaigns->GetActivityData();
  // The first mark is LoadingPage. It is saved without asking whether the campaign is due,
  // together with the dates.
  if (campaign && !campaign->mark.empty() && campaign->mark.front())
    campaigns->SetActivityLastTime(campaigns->GetImageUrl(mark_oss));
  // Must come before JumpToLandingPage, which may open the flash sale and needs the right one to
  // be current.
  campaigns->SetOldActivityData();
  // The festival's icon and tip on the home screen need the running festival before it opens.
  Double11Or12ActivityManager::Instance()->RequestActivityState({this, [this] { JumpToLandingPage(false); }});
}

void ActivityIntegrationNodeManager::JumpToLandingPage(bool isForce) {
  HOTFIX(isForce);
  const auto campaigns = ActivityIntegrationManager::Instance();
  // Forcing skips IsOpenActivity, so a tap on the pendant or banner does not use up the automatic
  // showing. Otherwise ShowLandingPage comes first, as it ensures that there is a campaign to read
  // the frequency from.
  const bool isDue = isForce || (campaigns->ShowLandingPage() &&
                                 campaigns->IsOpenActivity(campaigns->GetActivityData()->landingPage.frequency,
                                                           ConfigConstantUtils::isShowActivityLandingPage));
  // A forced jump has not checked for a campaign, hence the second test.
  if (!isDue || !campaigns->GetActivityData()) {
    // Without a landing page, the flash sale may open by itself, once a day.
    if (SecKillActivityManager::Instance()->GetIsPush())
      return SecKillActivityManager::Instance()->OpenNode(true, {this, [this] { OpenMainPage(); }});
    // Else, during a festival, its sale once a day.
    const auto festivals = Double11Or12ActivityManager::Instance();
    // OpenSaleScreen keeps the once-a-day rule itself and runs the callback at once if the sale
    // was already seen, so the home screen follows either way.
    if (festivals->m_bActivityOpend && !MemberCenterManager::IsLifelong(UserInfoModel::Instance()->VipLevel()))
      return festivals->OpenSaleScreen({this, [this] { EnsureMainPage(); }});
    return EnsureMainPage();
  }
  switch (campaigns->GetActivityData()->type) {
    case ActivityType::NewUserWelcomeGift:
    case ActivityType::Anniversary:
    case ActivityType::FreePermanent:
      return SecKillActivityManager::Instance()->OpenNode(true, {this, [this] { OpenMainPage(); }});
    case ActivityType::Festival: NodeManager::OpenNode(ActivityHooks::kFestivalNode); return;
    case ActivityType::GiftCard: NodeManager::OpenNode(MembershipHooks::kDonateVipNode); return;
    default:
      // A kind without a landing page of its own, such as a campaign for returning users, leads home.
      return EnsureMainPage();
  }
}

// A target left out of the JSON is 0, matches none of these and does nothing.
void ActivityIntegrationNodeManager::BaseJumpTo(JumpToType type) {
  HOTFIX(type);
  if (type == JumpToType::LandingPage) JumpToLandingPage(true);
  if (type == JumpToType::MemberPage1) NodeManager::OpenNode(MembershipHooks::kCenterNode);
  if (type == JumpToType::MemberPage2) NodeManager::OpenFloatNode(MembershipHooks::kGroupVipNode);
}

void ActivityIntegrationNodeManager::OpenMainPage() {
  HOTFIX();
  // The choice is saved per account. Any other value, or none, leads to the plan tab.
  const bool wantsShelf =
      Prefs::GetInt(ConstantUtils::GuideTrainTarget + UserInfoModel::Instance()->UserId()) == HomeScreen::kShelfTab;
  HomeScreen::OpenMainPage(wantsShelf ? HomeScreen::kShelfTab : HomeScreen::kPlanTab);
}

void ActivityIntegrationNodeManager::CloseActivityLandingPage() {
  HOTFIX();
  const auto campaigns = ActivityIntegrationManager::Instance();
  if (!campaigns->GetRequestNext()) return EnsureMainPage();
  // The chain ends when an answer brings no campaign or the request fails, as ShowActive is false
  // then. If campaign 3 asked for the next, its id is already saved and goes out with this
  // request; should 5 come back, the whole opening sequence runs again for it.
  campaigns->InitData({this, [this, campaigns] { campaigns->ShowActive() ? OpenActivityNode() : EnsureMainPage(); }});
}

// A landing page opened from the home screen finds it still open, and must not reset its tab.
void ActivityIntegrationNodeManager::EnsureMainPage() {
  if (!HomeScreen::IsPageOpen()) OpenMainPage();
}
