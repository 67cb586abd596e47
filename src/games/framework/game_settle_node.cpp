/*
 * Shows the result of a finished game, reveals it group by group and leads on to a replay, the
 * detail screen or the day's next task. OpenGameSettleNode stores the server's result in a new
 * node and then calls Fill, which sets every group and starts RevealGroups. That routine closes
 * the game's screen once the opening animation is over, and moves the manager on to the next
 * grade. In task mode a separate reply supplies todayTask, which the second button needs; outside
 * it, leaving goes back to the detail screen.
 */
#include "games/framework/game_settle_node.h"

#include <algorithm>
#include <cmath>

#include "core/constants/constant_utils.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/training_hooks.h"
#include "core/media/audio_manager.h"
#include "core/platform/share_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/tips/common_popup_node.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/base/log.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "games/framework/game.h"
#include "games/framework/game_detail_node.h"
#include "games/framework/game_node.h"
#include "net/message_processor.h"
#include "widgets/chart/broken_line_diagram.h"
#include "widgets/chart/broken_line_image.h"

REFLECT(Games::GameSettleNodeLevelUpPanel, SecondaryWindow, badge, sharePanelBadge, sharePanelHeadIcon, text,
        buttonText, sharePanelContentText, sharePanel, OnButtonClick)
REFLECT(Games::GameSettleNode, Node, scrollRect, groupScore, groupAbilityIncrement, groupBeyond, groupAchievement,
        groupSkill, titleText, scoreText, dimensionName, dimensionIncrementCount, tipsText, beyondEncouragementText,
        skillText, button2Text, brokenLineDiagram1, beyondCurve, brokenLineDiagram1Cover, beyondImage, tips,
        achievementItemsContainer, guidParent, achievementItemPrefab, levelUpPanel, OnButton1Click, OnButton2Click,
        OnBeyondQAButtonClick, DismissGuide, ShareBtnClick, BtnClose)

namespace Games {
namespace {

using namespace protocol;

constexpr int kEarlierScores = 6, kCurveSteps = 48;
constexpr float kRevealSeconds = 0.5f;
/// A result that beats no more than this share invites another try.
constexpr float kWeakShare = 0.3f;

GameManager& Manager() { return *GameManager::Instance(); }

/// The height of a bell at a share of its width, both from 0 to 1.
float Bell(float share) {
  constexpr float kDeviations = 5.5f;
  return std::exp(-std::pow((share - 0.5f) * kDeviations, 2.f) / 2);
}

// Takes any range of numbers, both the score vector and the message's medal ids. An empty range
// gives an empty string.
template <class Numbers>
std::string CommaText(const Numbers& numbers) {
  std::vector<std::string> pieces;
  for (const auto number : numbers) pieces.push_back(std::to_string(number));
  return Join(pieces, ",");
}

// The replay flag goes together with the detail screen, even when no such screen is open.
void DestroyDetail() {
  if (const Ref<Node> detail = NodeManager::GetNode<GameDetailNode>()) detail->Host()->Destroy();
  Manager().isReplay = false;
}

void ReturnToDetail() {
  const Ref<GameDetailNode> detail = NodeManager::GetNode<GameDetailNode>();
  // Goes back to the level that was selected there, or asks for any level if the detail screen no
  // longer exists.
  Manager().RequestGameDetail(detail ? detail->curSelect : GameManager::kAnyLevel);
}

}  // namespace

std::vector<int64_t> ChartScores(const RequestGameSettle_S2C& result, int64_t score) {
  // Starting from six zeros means there are at least six entries to keep, so the erase below has a
  // valid range. Earlier scores 5 and 9 with a new 7 give 0, 0, 0, 0, 5, 9, 7; of eight earlier
  // scores the first two drop out.
  std::vector<int64_t> scores(kEarlierScores);
  for (const LateGameScore& earlier : result.scorelist()) scores.push_back(earlier.score());
  scores.erase(scores.begin(), scores.end() - kEarlierScores);
  scores.push_back(score);
  return scores;
}

void GameSettleNodeLevelUpPanel::Init(int gameGrade) {
  HOTFIX(gameGrade);
  // Master is the last grade, so the texts speak of finishing rather than unlocking, and its icon
  // is looked up under 0.
  const bool isMaster = gameGrade == static_cast<int>(GameGrade::Master);
  const std::string name = Games::Catalogue::GetGradeName(gameGrade);
  for (const Ref<Image>& image : {badge, sharePanelBadge})
    image->SetSprite(Games::Catalogue::GetGradeIcon(isMaster ? 0 : gameGrade));
  text->SetText(isMaster ? "恭喜您！已完成所有关卡" : Format("您成功解锁了<color=#3CB560>【{0}】</color>难度", name));
  buttonText->SetText(isMaster ? "分享喜悦" : "炫耀一下");
  sharePanelContentText->SetText(isMaster ? "您已完成最终难度训练" : Format("您成功解锁了【{0}】难度", name));
  AudioManager::Instance()->PlayTempSound("Sound202");
  SetActive(true);
}

void GameSettleNodeLevelUpPanel::OnButtonClick() {
  HOTFIX();
  sharePanelHeadIcon->SetSprite(UserInfoModel::Instance()->simpleUserInfo.headSprite);
  // The share panel has to be visible when the picture is taken on the next frame. The callback
  // then hides it and closes the window before the sharing panel opens, so neither is left behind
  // it.
  sharePanel->SetActive(true);
  UIUtils::PrintScreenNextFrame({this, [this](const Picture& picture) {
                                   sharePanel->SetActive(false);
                                   Close();
                                   ShareManager::Instance()->OpenSharePanelForImage("", Texture::Create(picture));
                                 }});
}

void GameSettleNode::OpenGameSettleNode(const RequestGameSettle_S2C& result) {
  HOTFIX_STATIC(result);
  // An earlier result is destroyed first, so the node opened below starts with fresh groups and no
  // medals left from last time.
  if (const Ref<Node> earlier = NodeManager::GetNode<GameSettleNode>()) earlier->Host()->Destroy();
  NodeManager::CloseNode("GameMenuNode", false);
  const Ref<GameSettleNode> node = NodeManager::OpenNode<GameSettleNode>();
  // The result arrives only after the node has been opened, which is why the filling is done in
  // Fill and not in Init.
  node->result = result;
  node->Fill();
}

void GameSettleNode::Init() {
  HOTFIX();
  Node::Init();
  // Registered here, before Fill sends the request, so the reply finds its handler in place.
  MessageRoutes::ReplyTo(REQUEST_ABILITY_TRAINING_S2C).Add(this, &GameSettleNode::RequestAbilityTrainingS2C);
}

void GameSettleNode::Fill() {
  const int gameId = Manager().gameID;
  if (Manager().IsTaskMode()) MessageProcessor::SendHttpMessage(REQUEST_ABILITY_TRAINING_C2S);
  // Reads the level just played; ShowGrade changes levelID later, so the title must be set before
  // that.
  titleText->SetText(Games::Catalogue::GetGameName(gameId) + " · " + Games::Catalogue::GetGradeName(Manager().levelID));
  scoreText->SetText(ToString(Manager().score));
  skillText->SetText(Games::Catalogue::GetSkill(gameId));
  // Text that is not a number counts as no gain, and no gain hides the group.
  const double gain = TryParseDouble(result.abilityvalue()).value_or(0);
  groupAbilityIncrement->SetActive(gain != 0);
  dimensionName->SetText(Games::Catalogue::GetDimensionName(Games::Catalogue::GetDimension(gameId)));
  // The two-part format writes the sign out for gains as well: 2.5 becomes "+2.5" and -1 becomes
  // "-1".
  dimensionIncrementCount->SetText(ToString(gain, "+0.#;-0.#"));
  ShowChart();
  ShowBeyond();
  ShowMedals();
  StartRoutine(RevealGroups());
}

void GameSettleNode::ShowChart() {
  // Kept in a field because the share link sends the same list.
  scoreList = ChartScores(result, Manager().score);
  // The game just played is on the chart whatever it scored.
  brokenLineDiagram1->isZeroAValue = true;
  brokenLineDiagram1->values.assign(scoreList.begin(), scoreList.end());
  // At least 1, so that a chart of nothing but zeros still has an axis with some height.
  brokenLineDiagram1->axisYMax = std::max<int64_t>(std::ranges::max(scoreList), 1);
  Layout::Rebuild();
  brokenLineDiagram1->CreateDiagram();
}

void GameSettleNode::ShowBeyond() {
  beyondCurve->width = beyondCurve->height = 1;
  // The extra points at the two lower corners bring the curve down to the ground, since the bell
  // itself ends a little above it.
  beyondCurve->allPoints = {{0, 0}};
  for (float step = 0; step <= kCurveSteps; ++step)
    beyondCurve->allPoints.emplace_back(step / kCurveSteps, Bell(step / kCurveSteps));
  beyondCurve->allPoints.emplace_back(1, 0);
  beyondCurve->MarkDirty();

  // A play that scored nothing, as one never touched, beat no one, whatever least share the ranking gives it.
  groupBeyond->SetActive(Manager().score > 0);
  // A share that cannot be read counts as 0, and one out of range is clamped so the marker stays
  // on the curve.
  const float share = Clamp01(TryParseDouble(result.scale()).value_or(0));
  // The anchor is a point on the drawn bell, in shares of the parent's size: 0.25 puts the tip at
  // about (0.25, 0.39).
  const Vec2 anchor(share, Bell(share));
  tips->SetAnchors(anchor, anchor);
  tipsText->SetText(ToString(share, "P0"));
  beyondEncouragementText->SetText(Format(Tr("31007000040"), tipsText->GetText()));
  // A weak result brings up the guide until the player has finished it once.
  guidParent->SetActive(share <= kWeakShare && !NewGuideManager::Instance()->IsFinished(ACTION_NEW_MORE_MODE_GUIDE));
}

void GameSettleNode::ShowMedals() {
  groupAchievement->SetActive(!result.medalid().empty());
  for (const int id : result.medalid()) Instantiate(achievementItemPrefab, achievementItemsContainer)->Show(id, true);
}

void GameSettleNode::ShowGrade() {
  const int unlocked = result.gamelevel();
  // A newly unlocked grade becomes the level for the next play. Otherwise the highest one reached
  // is used, and at least 1: an unlocked 0 with a highest 0 gives 1.
  Manager().levelID = unlocked != 0 ? unlocked : std::max(result.maxgamelevel(), 1);
  if (unlocked != 0) levelUpPanel->Init(unlocked);
}

/// One at a time, and each only once it has been scrolled into view.
Routine GameSettleNode::RevealGroups() {
  // The game's screen stays underneath until this one has finished moving in, so no gap shows
  // during the switch.
  co_await WaitUntilSwitchAnimationCompleted();
  NodeManager::CloseNode<GameNode>(false);
  ShowGrade();
  for (const Ref<CanvasGroup>& group : {groupScore, groupAbilityIncrement, groupBeyond, groupAchievement, groupSkill}) {
    // Hidden groups are skipped, as they would only hold up the ones after them. For the others,
    // the loop below waits while the group's top edge is under the bottom edge of the scroll view.
    if (!group->IsActive()) continue;
    while (group->Host()->WorldRect().Max().y < scrollRect->Host()->WorldRect().y) co_await NextFrame();
    // This tween and the next are not awaited and run alongside the fade. The chart's cover starts
    // after 0.25 seconds and ends at 0.75, when the fade of 0.5 is already over.
    if (group == groupScore) Tween::Fill(brokenLineDiagram1Cover, 0, kRevealSeconds).Delay(kRevealSeconds / 2);
    if (group == groupBeyond) Tween::ScaleY(beyondImage, 1, kRevealSeconds).Ease(Ease::OutBack);
    // Awaiting the fade is what keeps the groups in turn.
    co_await Tween::Fade(group, 1, kRevealSeconds);
  }
}

void GameSettleNode::RequestAbilityTrainingS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  if (!Manager().IsTaskMode()) return;
  // Copied into a field, since the second button acts on it long after the message has been
  // handled.
  todayTask = msg.requestabilitytraining().todaytask();
  button2Text->SetText(todayTask->taskfinish() ? "完成" : Tr("31007000340"));
}

// The back key: in the day's plan it does nothing, and the close button or the next task leaves.
void GameSettleNode::PhysicClose() {
  HOTFIX();
  if (!Manager().IsTaskMode()) BtnClose();
}

void GameSettleNode::BtnClose() {
  HOTFIX();
  // The courses tab shows the games played lately: its panel refreshes on the home page's reply.
  if (HomeScreen::Find()) MessageProcessor::SendHttpMessage(REQUEST_HOME_PAGE_INFO_C2S);
  // Outside the day's plan the detail screen is requested and this method ends there; the lines
  // below apply to task mode alone.
  if (!Manager().IsTaskMode()) return ReturnToDetail();
  DestroyDetail();
  Close(true);
}

void GameSettleNode::OnButton1Click() {
  HOTFIX();
  Manager().RequestPlay();
}

void GameSettleNode::OnButton2Click() {
  HOTFIX();
  if (!Manager().IsTaskMode()) return ReturnToDetail();
  // Until the reply has come there is no task to open, and the button does nothing.
  if (!todayTask) return;
  // With the whole plan done the report opens, and the task itself is not started again.
  if (todayTask->taskfinish()) {
    DestroyDetail();
    TrainingHooks::Current().openReport(true);
    return;
  }
  TrainingHooks::Current().openTask(*todayTask);
  // For other task types this screen and the detail screen are left in place here; a reader task
  // closes both.
  if (todayTask->tasktype() != READER_TYPE) return;
  // Stores 1 the first time and 2 from then on, judged by whether the key already exists.
  Prefs::SetInt("IsOnceFinish", Prefs::HasKey("IsOnceFinish") ? 2 : 1);
  DestroyDetail();
  Close(true);
}

void GameSettleNode::OnBeyondQAButtonClick() {
  HOTFIX();
  CommonPopupNode::OpenCommonPopupNode(CommonPopupType::OverrunPercentage_Game);
}

void GameSettleNode::DismissGuide() {
  HOTFIX();
  guidParent->SetActive(false);
  // Reports the guide's action, the same one whose finished state ShowBeyond checks before showing
  // it.
  NewGuideManager::Instance()->SendMessageUserAction(ACTION_NEW_MORE_MODE_GUIDE);
}

void GameSettleNode::ShareBtnClick() {
  HOTFIX();
  // Each value is escaped because lists hold commas and the tip holds a percent sign, which has a
  // meaning of its own in a link. Without medals the word null is sent in place of an empty value.
  const std::string link =
      ConstantUtils::SharePageUrl() +
      Format("SerialNumber={0}&ScoreText={1}&ScoreList={2}&MorePercent={3}&MorePercentTipsText={4}&MedalList={5}",
             UrlEscape(UserInfoModel::Instance()->SerialNumber()), UrlEscape(scoreText->GetText()),
             UrlEscape(CommaText(scoreList)), UrlEscape(result.scale()), UrlEscape(tipsText->GetText()),
             result.medalid().empty() ? "null" : UrlEscape(CommaText(result.medalid())));
  // On the test channel the link is also written to the log, at error level.
  if (RuntimeTool::IsTestChannel()) EngineLog::Error("游戏结算分享链接：" + link);
  ShareManager::Instance()->OpenSharePanelForUrl(ConstantUtils::ShareDataStatistics, "31030000060", link,
                                                 "31030000070");
}

}  // namespace Games
