#pragma once

#include "core/screens/secondary_window.h"
#include "net/protocol/protocol.h"

class BrokenLineDiagram;
class BrokenLineImage;
class CanvasGroup;
class Image;
class ScrollView;
class Text;

namespace Games {

class GameAchievementItem;

/// The scores of the chart: the last six before this one, after zeros if there are fewer, and then this one.
std::vector<int64_t> ChartScores(const protocol::RequestGameSettle_S2C& result, int64_t score);

/// Celebrates a grade that has just been unlocked, and shares a picture of the news.
class GameSettleNodeLevelUpPanel : public SecondaryWindow {
 public:
  void Init(int gameGrade);

 private:
  void OnButtonClick();

  Ref<Image> badge, sharePanelBadge, sharePanelHeadIcon;
  Ref<Text> text, buttonText, sharePanelContentText;
  Ref<SceneObject> sharePanel;

  REFLECTED(GameSettleNodeLevelUpPanel)
};

/// A game's result: the score among earlier ones, what it did for the ability, how it compares, and new medals.
class GameSettleNode : public Node {
 public:
  /// Replaces the game, and any earlier result.
  static void OpenGameSettleNode(const protocol::RequestGameSettle_S2C& result);

  void Init() override;
  void PhysicClose() override;
  /// The close button.
  void BtnClose();

 private:
  void Fill();
  void ShowChart();
  void ShowBeyond();
  void ShowMedals();
  void ShowGrade();
  Routine RevealGroups();
  void RequestAbilityTrainingS2C(const protocol::Msg_S2C& msg);

  void OnButton1Click();
  void OnButton2Click();
  void OnBeyondQAButtonClick();
  void DismissGuide();
  void ShareBtnClick();

  Ref<ScrollView> scrollRect;
  Ref<CanvasGroup> groupScore, groupAbilityIncrement, groupBeyond, groupAchievement, groupSkill;
  Ref<Text> titleText, scoreText, dimensionName, dimensionIncrementCount, tipsText, beyondEncouragementText, skillText;
  Ref<Text> button2Text;
  Ref<BrokenLineDiagram> brokenLineDiagram1;
  Ref<BrokenLineImage> beyondCurve;
  Ref<Image> brokenLineDiagram1Cover;
  Ref<SceneObject> beyondImage, tips, achievementItemsContainer, guidParent;
  Ref<GameAchievementItem> achievementItemPrefab;
  Ref<GameSettleNodeLevelUpPanel> levelUpPanel;

  protocol::RequestGameSettle_S2C result;
  std::vector<int64_t> scoreList;
  std::optional<protocol::TodayTask> todayTask;

  REFLECTED(GameSettleNode)
};

}  // namespace Games
