// The plan tab's guides, pop-ups and pendants.

#include "core/campaigns/activity_integration_manager.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/constants/id.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/activity_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/message_dispatcher.h"
#include "core/misc_utils.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/tips/main_tip.h"
#include "core/user_info_model.h"
#include "engine/base/random.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "net/server_time_manager.h"
#include "training/plan/promote_panl.h"
#include "training/plan/train_plan_guide.h"
#include "widgets/time/timer.h"
#include "widgets/time/ui_countdown_timer.h"
#include "zorl/core/event.h"

using namespace protocol;
using namespace ActivityIntegrationData;

namespace {

constexpr const char* kGroupEntryClosesKey = "SetGroupEntry";
// Closing the group entry first stores 1 and then this value. Both are whole numbers that a float
// holds exactly, so comparing with != is reliable.
constexpr float kClosedForGood = 2;
constexpr int kMostMemberTips = 3;
/// The invitation to the exam says that the reader is ahead of this many in a hundred of the same age.
constexpr int kFewestAhead = 65, kMostAhead = 75;

std::string OfUser(const std::string& key) { return key + UserInfoModel::Instance()->UserId(); }
std::string MyBookGuideKey() { return OfUser("MyBookGuideKey_2025_"); }

/// The image is shown once its picture has come, and then `shown` runs.
void LoadActivityImage(const Ref<Image>& image, const std::string& name, ::Action shown = [] {}) {
  const auto show = [=](const SpritePtr& sprite) {
    // A failed download leaves the image as it was, and the follow-up does not run either.
    if (!sprite) return;
    image->SetSprite(sprite);
    image->SetActive(true);
    shown();
  };
  MiscUtils::DownloadSpriteOrGetLocal(ActivityIntegrationManager::Instance()->GetImageUrl(name), {image, show});
}

}  // namespace

// The listeners are in place before their requests go out, so that no reply can arrive unheard.
void PromotePanl::StartPendants() {
  HOTFIX();
  Zorl::CoreModule::Event::Subscribe(ID::UserVipUpdated, this, [this](bool isVip) {
    // Only becoming a member matters here: an update with false does not bring the entry back.
    if (isVip) groupEntry->SetActive(false);
  });
  Manager::MessageDispatcher::AddListener0(MessageGameName::Game::OnRefreshActivityState,
                                           {this, &PromotePanl::RefreshActivityPendant});
  MessageEventPoolManager::AddMessageListener(this, REQUEST_SHOW_PENDANT_INFO_S2C, &PromotePanl::ShowPendant);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_VIP_PENDANT_IS_SHOW_S2C, &PromotePanl::TipResult);
  MessageProcessor::SendHttpMessage(REQUEST_SHOW_PENDANT_INFO_C2S);
  Guide1();
  MessageProcessor::SendHttpMessage(REQUEST_USER_VIP_PENDANT_IS_SHOW_C2S);
  ShouVsrt();
}

void PromotePanl::ShouVsrt() {
  HOTFIX();
  const std::string key = OfUser("ShouVsrt");
  // Shown once per user on this device: the key is written as soon as the invitation appears,
  // whether or not it is tapped.
  if (!UserInfoModel::Instance()->userOtherInfo.serverData.isshowvsrtpops() || Prefs::HasKey(key)) return;
  Prefs::SetInt(key, 1);
  vsrtTip->SetActive(true);
  // The plan may have come before the invitation or may come after it, so both places call
  // FillVsrtTip, which does nothing until there is a reading ability.
  FillVsrtTip();
}

void PromotePanl::FillVsrtTip() {
  HOTFIX();
  const Ref<SceneObject> countObject = vsrtTip->FindDescendant("count");
  const Ref<Text> count = countObject ? countObject->GetComponent<Text>() : nullptr;
  if (!count || readAbility.empty()) return;
  // The label's first text is the format and is overwritten below, so it is kept. The percentage
  // is drawn along with it and then stays the same through later plans; the + 1 lets 75 itself be
  // drawn.
  if (vsrtTipFormat.empty()) {
    vsrtTipFormat = count->GetText();
    vsrtTipAhead = Random::Shared().Range(kFewestAhead, kMostAhead + 1);
  }
  count->SetText(Format(vsrtTipFormat, readAbility, vsrtTipAhead));
}

void PromotePanl::Guide1() {
  HOTFIX();
  if (NewGuideManager::Instance()->IsFinished(ACTION_FIRST_TRAIN_PLAN)) return ShowNewGuide();
  // The page must not scroll under the first guide; closeAction is set before the guide shows and
  // gives scrolling back.
  mainScrollView->SetEnabled(false);
  trainPlanGuide->closeAction = {this, [this] {
                                   mainScrollView->SetEnabled(true);
                                   if (ActivityIntegrationManager::Instance()->IsOld()) ShowNewGuide();
                                 }};
  trainPlanGuide->ShowGuide();
}

// One link of a chain: until the bookshelf hint has been tapped, it is shown and the pop-ups wait.
// The tap stores 1 and carries on with them, and on later visits the stored 1 skips the hint.
void PromotePanl::ShowNewGuide() {
  HOTFIX();
  if (Prefs::GetInt(MyBookGuideKey()) != 0) return RefreshActivityPopupAndPendant();
  m_Btn_GuideReaderBook->SetActive(true);
}

void PromotePanl::OnBookGuideClick() {
  HOTFIX();
  Prefs::SetInt(MyBookGuideKey(), 1);
  m_Btn_GuideReaderBook->SetActive(false);
  RefreshActivityPopupAndPendant();
}

void PromotePanl::RefreshActivityPopupAndPendant() {
  HOTFIX();
  // A campaign of the older kinds has the flash sale's bubble, and nothing else.
  if (ActivityIntegrationManager::Instance()->IsOld()) return SecKillActivityManager::Instance()->bubbleDue.Invoke();
  // A campaign pop-up takes the place of the main tip and the personalized page, so that they do
  // not pile up. The pendants are refreshed either way.
  if (ActivityIntegrationManager::Instance()->OpenPopup(PopupWindowTimingType::AfterLogin)) {
    activityPopup->SetActive(true);
  } else {
    MainTipMangeer::Instance()->Open();
    HomeScreen::ShowPersonalizedNode();
  }
  RefreshActivityPendant();
}

void PromotePanl::RefreshActivityPendant() {
  HOTFIX();
  // Both pendants are hidden first, so a campaign that has ended or changed its type leaves no old
  // picture behind.
  OnCloseActivityFestival();
  const DisplayType type = ActivityIntegrationManager::Instance()->GetPendantType();
  if (type == DisplayType::BottomRightWidget)
    ShowActivityPendant(activityFestivalPendant2, pendant_bottomRightWidget_oss);
  if (type != DisplayType::BottomBanner) return;
  ShowActivityPendant(activityFestivalPendant1, pendant_bottomBanner_oss1);
  // The icon is a download of its own and stays hidden until it arrives, even if the banner comes
  // first.
  activityFestivalPendant1Icon->SetActive(false);
  LoadActivityImage(activityFestivalPendant1Icon, pendant_bottomBanner_oss2);
}

void PromotePanl::ShowActivityPendant(const Pendant& pendant, const std::string& imageName) {
  const ActivityData& activity = *ActivityIntegrationManager::Instance()->GetActivityData();
  pendant.countdownTimer->SetActive(false);
  pendant.btnClose->SetActive(activity.pendant.canClose);
  // The lambda holds its own copies of the pendant's references and the campaign data, because the
  // picture may arrive after this method has returned. The time left is likewise taken on arrival,
  // so a slow download does not lengthen the countdown. With less than a second left the picture
  // still shows, but without a clock.
  LoadActivityImage(pendant.picture, imageName, [pendant, activity] {
    if (pendant.place) pendant.place->SetActive(true);
    const int64_t secondsLeft =
        activity.endTimeOfSecond() - Manager::ServerTimeManager::Instance()->GetServerTimestamp();
    if (secondsLeft < 1 || !activity.pendant.showCountDown) return;
    pendant.countdownTimer->SetActive(true);
    pendant.countdownTimer->StartCountdown(secondsLeft, {}, pendant.picture->Host());
  });
}

void PromotePanl::OnOpenActivityFestival() {
  HOTFIX();
  ActivityIntegrationManager::Instance()->PendantJumpTo();
}

void PromotePanl::OnCloseActivityFestival() {
  HOTFIX();
  for (const Pendant* pendant : {&activityFestivalPendant1, &activityFestivalPendant2}) {
    pendant->picture->SetActive(false);
    if (pendant->place) pendant->place->SetActive(false);
  }
}

void PromotePanl::ShowPendant(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestShowPendantInfo_S2C& offer = msg.requestshowpendantinfo();
  // After one close the stored value is 1 and the next offer still shows; after the second it is 2
  // and the entry stays hidden.
  groupEntry->SetActive(offer.ispopups() && Prefs::GetFloat(kGroupEntryClosesKey) != kClosedForGood);
  if (!groupEntry->IsActiveSelf()) return;
  groupEnterTimer->endAction = {this, [this] { groupEntry->SetActive(false); }};
  // Partial seconds are dropped: 90.7 seconds run as 90, and then endAction hides the entry.
  groupEnterTimer->StartTime(static_cast<float>(std::floor(TotalSeconds(TimeSpan(offer.countdown())))));
}

void PromotePanl::OpenGroupActivities() {
  HOTFIX();
  NodeManager::OpenNode(ActivityHooks::kGroupActivitiesNode);
}

void PromotePanl::CloseGroup() {
  HOTFIX();
  groupEntry->SetActive(false);
  Prefs::SetFloat(kGroupEntryClosesKey, Prefs::HasKey(kGroupEntryClosesKey) ? kClosedForGood : 1);
}

void PromotePanl::TipResult(const Msg_S2C& msg) {
  HOTFIX(msg);
  if (!msg.requestuservippendantisshow().isshow()) return;
  // Every offer from the server counts, even one that is not shown. Offers 1 to 3 may show the tip
  // and the fourth no longer does; a tap ends it sooner.
  const int offers = Prefs::GetInt(OfUser("vipUpTip")) + 1;
  Prefs::SetInt(OfUser("vipUpTip"), offers);
  upTip->SetActive(offers <= kMostMemberTips && !Prefs::HasKey(OfUser("vipUpTipClick")));
}

void PromotePanl::UpTipClick() {
  HOTFIX();
  upTip->SetActive(false);
  // TipResult tests only whether the key exists, so the stored 0 is enough to mark the tap.
  Prefs::SetInt(OfUser("vipUpTipClick"), 0);
  OpenNode(MembershipHooks::kCenterNode);
}
