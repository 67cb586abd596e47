/*
 * Fills the profile card, the medal row and a game's icon and name. The card reads the user's
 * details and membership from UserInfoModel, once on creation and again whenever a matching event
 * arrives. Title and certification do not follow events: they change when ShowStanding is called
 * with a reply. Titles, medals and game pictures are left to the assessment and game hooks.
 */
#include "widgets/profile/user_card.h"

#include "core/constants/id.h"
#include "core/hooks/assessment_hooks.h"
#include "core/hooks/game_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "zorl/core/event.h"

REFLECT(UserCard, HotFixBaseInheritMono, headImg, vipMark, loginTypeIcon, nickName, ID, chineseLv, ceLv, memberBorder,
        m_LifeVIPIcon, authenticationDefault, authenticationCobj, authenticationCEobj, ExplainCertification, CopyTxt)
REFLECT(MedalRow, HotFixBaseInheritMono, medalItemPfb, achievementPar, emptyHint)

namespace {

constexpr int kNickNameWidth = 13;
// Black at a quarter opacity, which greys the crown of a user without membership.
constexpr Color kDimCrown = Color::Black().WithAlpha(0.25f);

}  // namespace

void UserCard::OnCreate() {
  HOTFIX();
  using Zorl::CoreModule::Event;
  // The handlers ignore what the event carries and read the model again, so one refresh method
  // serves both the first fill and later changes. Before `::` only namespaces and types are looked
  // up, so `ID::` does not mean the text member `ID`.
  Event::Subscribe(ID::UserSimpleInfoUpdated, this, [this](Ref<SimpleUserInfoModel>) { RefreshOrInitSimpleInfo(); });
  Event::Subscribe(ID::UserOtherInfoUpdated, this, [this](Ref<UserOtherInfoModel>) { RefreshVipStatus(); });
  Event::Subscribe(ID::UserVipUpdated, this, [this](bool) { RefreshVipStatus(); });
  Event::Subscribe(ID::UserVipLevelUpdated, this, [this](protocol::VipLevel) { RefreshVipStatus(); });
  RefreshOrInitSimpleInfo();
  RefreshVipStatus();
}

void UserCard::RefreshOrInitSimpleInfo() {
  HOTFIX();
  const SimpleUserInfoModel& profile = UserInfoModel::Instance()->simpleUserInfo;
  // Without a loaded portrait, the stock one for the user's sex stands in.
  headImg->SetSprite(profile.headSprite ? profile.headSprite : RuntimeTool::GetHeadSpriteWithSex(profile.sex));
  nickName->SetText(RuntimeTool::ReduceNickNameToLength(profile.nick, kNickNameWidth));
  ID->SetText(Format("ID:{0}", profile.serialNumber));
  loginTypeIcon->SetSprite(RuntimeTool::GetLoginTypeIcon());
}

void UserCard::RefreshVipStatus() {
  HOTFIX();
  const auto user = UserInfoModel::Instance();
  const bool isLifelong = MemberCenterManager::IsLifelong(user->VipLevel());
  memberBorder->SetActive(user->IsVip());
  vipMark->SetColor(user->IsVip() ? Color::White() : kDimCrown);
  // The lifelong icon takes the place of the ordinary crown, so one of the two is visible at a
  // time. The crown's colour matters only to users who are not lifelong members.
  vipMark->SetActive(!isLifelong);
  m_LifeVIPIcon->SetActive(isLifelong);
}

void UserCard::ShowTitle(int64_t titleId, int64_t nextLevelTitleId) {
  AssessmentHooks::Current().showTitle(Host(), titleId, nextLevelTitleId);
}

void UserCard::ShowCertification(const std::string& level, protocol::VsrtExamLanguage language) {
  HOTFIX(level, language);
  // An empty level means no certificate, and only the default mark shows. Otherwise the language
  // picks the mark.
  authenticationDefault->SetActive(level.empty());
  authenticationCobj->SetActive(!level.empty() && language == protocol::CHINESE);
  authenticationCEobj->SetActive(!level.empty() && language == protocol::ENGLISH);
  // Both labels get the level whatever the language; the marks above tell the languages apart.
  chineseLv->SetText(level);
  ceLv->SetText(level);
}

void UserCard::ExplainCertification() { Toast("需要进行VSRT测试"); }

void UserCard::CopyTxt() {
  HOTFIX();
  const std::string& number = UserInfoModel::Instance()->SerialNumber();
  // With no number yet, the clipboard stays untouched and no message claims a copy.
  if (number.empty()) return;
  ThirdPartySdkManager::Instance()->CopyToClipboard(number);
  Toast("已复制用户ID");
}

void MedalRow::InitMedal(const google::protobuf::RepeatedPtrField<protocol::HistoryMedal>& historyMedals) {
  HOTFIX(historyMedals);
  // The row is rebuilt on each call, so that medals from an earlier call do not pile up.
  achievementPar->DestroyChildren();
  for (const auto& medal : historyMedals)
    AssessmentHooks::Current().showHistoryMedal(Instantiate(medalItemPfb, achievementPar), medal);
  emptyHint->SetActive(historyMedals.empty());
}

void ShowGame(int gameId, const Ref<Image>& icon, const Ref<Text>& name) {
  // A game without an icon leaves the sprite that the image already has, while the name is set in
  // either case.
  if (const SpritePtr picture = GameHooks::Current().gameIcon(gameId)) icon->SetSprite(picture);
  name->SetText(GameHooks::Current().gameName(gameId));
}
