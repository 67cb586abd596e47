#pragma once

#include "core/screens/node.h"
#include "training/report/report_cells.h"

class AnalysisBrainItem;
class Toggle;

/// Says what an ability is and why it matters to a reader.
class AbilityIntroducePanl : public HotFixBaseInheritMono {
 public:
  void Show(protocol::GameTypeAbility ability);

 private:
  Ref<Text> title, describe;
  /// Each is named by its ability's code.
  std::vector<Ref<SceneObject>> gameIcons;

  REFLECTED(AbilityIntroducePanl)
};

/// What a user's first day of training shows of their abilities. It leads on to the daily report.
class AbilityAnalysisNode : public Node {
 public:
  void Open() override;
  void PhysicClose() override;
  void Close(bool isActiveClose = true) override;

 private:
  void InitTabInfo();
  void RequestAnalysis();
  void RequestAbilityAnalysisS2C(const protocol::Msg_S2C& msg);
  void PlaySoundStatus(const protocol::Msg_S2C& msg);
  void InitData();
  void InitGoodAndBad();
  bool RefreshCacheDate();
  protocol::GameAbility ChosenAbility() const;
  void IntroduceAbility();
  void CloseNode();

  Ref<AnalysisBrainItem> abilityAnalysisItem;
  std::vector<Ref<Toggle>> tabs;
  Ref<Image> gameIcon;
  Ref<Text> gameNameTxt, analysiseTitle, analysisExplain;
  /// The strongest ability, and the weakest.
  std::vector<AbilityLine> adviceLine;
  Ref<SceneObject> loaded, failedState, advice;
  Ref<AbilityIntroducePanl> introducePanl;

  std::vector<protocol::AbilityDescribe> abilityDescribes;
  /// One for each tab.
  std::vector<protocol::GameAbility> gameAbilities;

  REFLECTED(AbilityAnalysisNode)
};
