/*
 * Fills the personal tab and answers its buttons. `OnStart` subscribes to membership, message and
 * page events, then draws what is already known on the device. Selecting the tab, or a new
 * membership level, sends the request whose reply `ShowPage` puts on screen. The community dialog
 * is reached through the home screen, so the methods that use it need one to exist.
 */
#include "home/me/main_my_panl.h"

#include "core/assets/multilingual_manager.h"
#include "core/campaigns/activity_integration_manager.h"
#include "core/constants/constant_utils.h"
#include "core/constants/id.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/assessment_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/misc_utils.h"
#include "core/platform/share_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/main_node.h"
#include "home/me/introduction.h"
#include "home/messages/system_message_manager.h"
#include "net/message_processor.h"
#include "util/app_settings.h"
#include "widgets/profile/user_card.h"
#include "zorl/core/event.h"

REFLECT(MainMyPanl, TabPanel, userCard, medals, achievementTxt, readTestTxt, vipBtnImage, messageMark, communityMark,
        bgScienceBtn, OpenNode, ShowWindow, OpenShop, AnnounceActivities, PlayIntroduction, ShareBtnClick,
        JoinCommunityBtnClick)

using namespace protocol;

namespace {

/// The tab has slid in by then.
constexpr double kRequestDelay = 0.2;

// Lifelong members of either level must first have finished the ACTION_HOME_FREE_GAME guide; for
// any other level the first half is already true and the guide is not looked at.
bool MaySeeFlashSale() {
  const VipLevel level = UserInfoModel::Instance()->VipLevel();
  return (level != VIP_LIFELONG && level != VIP_LIFELONG_55) ||
         NewGuideManager::Instance()->IsFinished(ACTION_HOME_FREE_GAME);
}

}  // namespace

void MainMyPanl::OnStart() {
  HOTFIX();
  using Zorl::CoreModule::Event;
  Event::Subscribe(ID::UserVipUpdated, this, [this](bool) { RefreshVipEntry(); });
  // A new level also asks for the page again, so that the user card, which is filled from the
  // reply, follows it.
  Event::Subscribe(ID::UserVipLevelUpdated, this, [this](VipLevel) {
    RefreshVipEntry();
    SendRequest();
  });
  MessageEventPoolManager::AddMessageListener(this, REQUEST_MY_PAGE_S2C, &MainMyPanl::ShowPage);
  SystemMessageManager::Instance()->changed.Add(this, [this](MessageType) { RefreshMsgTip(); });

  // The subscriptions report later changes, so the present state has to be drawn once by hand.
  RefreshVipEntry();
  RefreshMsgTip();
  communityMark->SetActive(Prefs::GetInt(ConstantUtils::IsFinishCommunityMark) == 0);
  bgScienceBtn->SetActive(!IntroductionVideoUrl().empty());
  AssessmentHooks::Current().requestMedals(MEDAL_GROW_UP);
  if (MaySeeFlashSale()) MessageProcessor::RequestActive(DAILY_PANIC_BUYING_VIP_ACTIVE);
}

// The state is read before the dialog is closed, because the result tells the caller whether there
// was anything to close.
bool MainMyPanl::CloseOverlay() {
  HOTFIX_VALUE();
  const auto community = MainNode::Find()->Part<JoinCommunityPanl>();
  const bool isOpen = community->IsActive();
  community->SetActive(false);
  return isOpen;
}

void MainMyPanl::SendRequest() {
  HOTFIX();
  // A user who leaves the tab again within the delay causes no request.
  Delay(this, kRequestDelay, [this] {
    if (IsActive()) MessageProcessor::SendHttpMessage(REQUEST_MY_PAGE_C2S);
  });
}

void MainMyPanl::ShowPage(const Msg_S2C& message) {
  HOTFIX(message);
  const RequestMyPage_S2C& page = message.requestmypage();
  // With 3 badges out of 20 this reads "3/20".
  achievementTxt->SetText(Format("{0}/{1}", page.badgecount(), page.totalbadge()));
  readTestTxt->SetText(Tr("31011000180"));
  medals->InitMedal(page.historymedal());
  userCard->ShowStanding(page);
}

void MainMyPanl::RefreshMsgTip() {
  HOTFIX();
  messageMark->SetActive(SystemMessageManager::Instance()->GetTottleMessageMarkStatus());
}

void MainMyPanl::RefreshVipEntry() {
  HOTFIX();
  const auto campaign = ActivityIntegrationManager::Instance();
  if (MemberCenterManager::IsLifelong(UserInfoModel::Instance()->VipLevel()) || !campaign->ShowUniteGoods()) {
    return vipBtnImage->SetActive(false);
  }
  const auto show = [this](SpritePtr card) {
    vipBtnImage->SetSprite(std::move(card));
    vipBtnImage->SetActive(true);
  };
  // The button is switched on in the callback, after its picture is set, so on a first showing it
  // stays hidden until the picture is there.
  MiscUtils::DownloadSpriteOrGetLocal(campaign->GetImageUrl("card"), {this, show});
}

void MainMyPanl::OpenNode(const std::string& name) { NodeManager::OpenNode(name); }

void MainMyPanl::ShowWindow(const std::string& name) {
  HOTFIX(name);
  // A window goes over the whole home when first shown, so it is looked for there.
  const Ref<SceneObject> home = MainNode::Find() ? MainNode::Find()->Host() : Host();
  const Ref<SceneObject> window = home->FindDescendant(name);
  // A name that matches no window is ignored, and the button does nothing.
  if (!window) return;
  HomeScreen::LayOver(window);
  window->SetActive(true);
}
void MainMyPanl::AnnounceActivities() { Toast("敬请期待"); }
void MainMyPanl::PlayIntroduction() { PlayIntroductionVideo(); }
void MainMyPanl::ShareBtnClick() { RecommendToFriends(); }

void MainMyPanl::OpenShop() {
  HOTFIX();
  RuntimeTool::RecordTrack(Name() + "_BtnShop");
  ThirdPartySdkManager::Instance()->OpenWechatMini(AppSettings::Current().Get("shopMiniProgramId", "velorin-shop"));
}

void MainMyPanl::JoinCommunityBtnClick() {
  HOTFIX();
  // The first click ends the mark for good, whether or not the user then joins.
  Prefs::SetInt(ConstantUtils::IsFinishCommunityMark, 1);
  communityMark->SetActive(false);
  MainNode::Find()->Part<JoinCommunityPanl>()->SetActive(true);
}
