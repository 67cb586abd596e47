/*
 * Runs the pages that introduce the app, the tip that leads members to the courses, and the dialog
 * with the community codes. The three keep no state in common, but all lean on the app's settings
 * or the user's membership. The dialog draws both codes once on creation, picks one whenever it is
 * enabled, and shares the one in view.
 */
#include "home/me/introduction.h"

#include "core/constants/constant_utils.h"
#include "core/media/video_play_node.h"
#include "core/platform/share_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/ui/image.h"
#include "home/main_node.h"
#include "net/message_processor.h"
#include "util/app_settings.h"

REFLECT(GuideNode, Node, btnPlayMovie, PlayMovie, EnterApp)
REFLECT(CourseTip, HotFixBaseInheritMono, Open, Close, Jump)
REFLECT(JoinCommunityPanl, HotFixBaseInheritMono, memCode, notMemCode, Share)

namespace {

/// The white round the community's code in its saved picture.
constexpr float kCodeMargin = 32;

// The setting replaces the whole address; `page` counts just for the fallback, where it is
// appended to the app's web address.
TexturePtr CommunityCode(const std::string& setting, const std::string& page) {
  constexpr int kPixels = 512;
  const std::string url = AppSettings::Current().Get(setting, ConstantUtils::WebAddTessary() + page);
  return RuntimeTool::EncodeString2QRCode(url, kPixels, kPixels);
}

}  // namespace

std::string IntroductionVideoUrl() { return AppSettings::Current().Get("introVideoUrl"); }
void PlayIntroductionVideo() { VideoPlayNode::PlayMovieByUrl(IntroductionVideoUrl()); }

void GuideNode::OpenGuideNode() {
  HOTFIX_STATIC();
  NodeManager::OpenFloatNode<GuideNode>();
}

void GuideNode::Init() {
  HOTFIX();
  Node::Init();
  btnPlayMovie->SetActive(!IntroductionVideoUrl().empty());
}

void GuideNode::EnterApp() {
  HOTFIX();
  Close();
  MessageProcessor::Shared().enterApp();
}

void CourseTip::Open() {
  HOTFIX();
  const auto user = UserInfoModel::Instance();
  // The user's id is part of the key, so a second account on the same device gets its own tip:
  // user "42" stores "42_CourseNewTip".
  const std::string shownKey = user->UserId() + "_CourseNewTip";
  // A user who is no member leaves before the key is written, and so can still get the tip after
  // joining.
  if (!user->IsVip() || Prefs::HasKey(shownKey)) return;
  Prefs::SetInt(shownKey, 1);
  SetActive(true);
}

void CourseTip::Jump() {
  HOTFIX();
  MainNode::Find()->OpenMainNode(MainNode::kCoursesTab);
  Close();
}

void JoinCommunityPanl::OnCreate() {
  memCode->SetTexture(CommunityCode("memberCommunityUrl", "#/MemberCommunity"));
  notMemCode->SetTexture(CommunityCode("communityUrl", "#/Community"));
}

void JoinCommunityPanl::OnEnable() {
  HOTFIX();
  // Membership is read again on each enabling. The second line negates the first, so exactly one
  // code is active, which `Share` relies on to choose.
  memCode->SetActive(UserInfoModel::Instance()->IsVip());
  notMemCode->SetActive(!memCode->IsActiveSelf());
}

void JoinCommunityPanl::Share() {
  HOTFIX();
  const auto share = [](const Picture& screen) {
    const TexturePtr picture = Texture::Create(screen);
    ShareManager::Instance()->OpenSharePanelForImage(ConstantUtils::ShareJoinCommunity, picture, {}, picture);
  };
  // The code alone, on the dialog's white round it, without the dialog's controls or what lies under it.
  const Ref<Image>& code = memCode->IsActiveSelf() ? memCode : notMemCode;
  UIUtils::PrintScreenLocal(code->Host(), {this, share}, Vec2(kCodeMargin));
}
