#pragma once

#include "core/screens/tab_panel.h"
#include "net/protocol/protocol.h"

class Graphic;
class Image;
class InputField;
class ScrollView;
class Surface;
class Text;
class TrainPlanGuide;
class TrainProgressGroup;
class UICountdownTimer;
namespace UGUIExtend {
class Timer;
}

/// The plan tab: today's tasks and the button that starts them, the user's figures, and the games.
class PromotePanl : public TabPanel {
 public:
  /// Empty until the home screen has shown the tab.
  static Ref<PromotePanl> Find();
  /// Opens the detail page of the task's game or reading.
  static void OpenTask(const protocol::TodayTask& task);

  void OnTabSelected(bool isFirstTime) override;
  /// Asks for the plan mode.
  void SendRequest();
  void TrainClick();
  /// The hint at the bookshelf or, once that has been tapped, the pop-ups and pendants.
  void ShowNewGuide();
  void ScrollToGames();

 private:
  /// A campaign's widget on the tab.
  struct Pendant {
    Ref<Image> picture;
    Ref<SceneObject> btnClose;
    Ref<UICountdownTimer> countdownTimer;
    /// What holds the picture in the page's flow, shown and hidden with it.
    OptionalRef<SceneObject> place;
    REFLECT_RECORD(picture, btnClose, countdownTimer, place)
  };

  void OnCreate() override;
  void OnStart() override;

  void RequestAbilityTrainingS2C(const protocol::Msg_S2C& msg);
  void SetText(int trainDay);
  void On_REQUEST_USER_CURRENT_MODE_S2C_Received(const protocol::Msg_S2C& msg);
  void ShowMode(protocol::CustomMode mode);
  bool CanChangeMode() const;
  void ImprovementPlanBtnClick();
  void TrainBtnClick();
  void OpenNode(const std::string& nodeName);
  void ShowEyesAndGrowthHelp();
  void PlayGame();

  // Guides, pop-ups and pendants
  void StartPendants();
  void Guide1();
  void OnBookGuideClick();
  void RefreshActivityPopupAndPendant();
  void RefreshActivityPendant();
  void ShowActivityPendant(const Pendant& pendant, const std::string& imageName);
  void OnOpenActivityFestival();
  void OnCloseActivityFestival();
  void ShowPendant(const protocol::Msg_S2C& msg);
  void CloseGroup();
  void OpenGroupActivities();
  void TipResult(const protocol::Msg_S2C& msg);
  void UpTipClick();
  void ShouVsrt();
  void FillVsrtTip();

  Ref<Text> readAbilityText, addDayText, continueText, joinPeopleNumTxt, joinBtnText, describeTxt, modeNameTxt;
  Ref<Image> trainImage1, trainImage2;
  /// What takes the mode's gradient.
  std::vector<Ref<Surface>> graphics;
  Ref<TrainProgressGroup> taskStrip;
  Ref<SceneObject> ImprovementPlanBtn, planGuide, timeObj, content, launcher;
  Ref<ScrollView> mainScrollView;
  Ref<InputField> gameid, levelid;

  Ref<TrainPlanGuide> trainPlanGuide;
  Ref<SceneObject> m_Btn_GuideReaderBook, groupEntry, upTip, activityPopup;
  /// The certification exam's invitation, which the exam puts there.
  Ref<SceneObject> vsrtTip;
  Ref<UGUIExtend::Timer> groupEnterTimer;
  Pendant activityFestivalPendant1, activityFestivalPendant2;
  Ref<Image> activityFestivalPendant1Icon;

  std::optional<protocol::TodayTask> todayTask;
  std::optional<protocol::CustomMode> shownMode;
  bool shouldOpenTaskSchemeSettingsNode = false;
  /// The reading ability of the last plan, and what the invitation's count says of it.
  std::string readAbility;
  std::string vsrtTipFormat;
  /// The share of children of the same age that the invitation says the reader is ahead of.
  int vsrtTipAhead = 0;

  REFLECTED(PromotePanl)
};
