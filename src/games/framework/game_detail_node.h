#pragma once

#include "core/screens/node.h"
#include "games/framework/game_manager.h"

class Graphic;
class Image;
class ScrollRectChildCenter;
class ScrollView;
class Text;
class TrainProgressGroup;
class VideoPlayer;

namespace Games {

/// A medal's row: its picture, its task, and how far along it is.
class GameAchievementItem : public HotFixBaseInheritMono {
 public:
  /// An unfinished medal is a silhouette.
  void Show(int64_t medalId, bool isFinished);
  void ShowProgress(int value, int target);

 private:
  Ref<Image> border, icon, prossBg;
  Ref<Text> nameText, introduceText, progressText;
  Ref<SceneObject> progress;

  REFLECTED(GameAchievementItem)
};

/// One of the abilities that a game trains.
class GameAbilityItem : public HotFixBaseInheritMono {
 public:
  Ref<Image> image;
  Ref<Text> text;

  REFLECTED(GameAbilityItem)
};

}  // namespace Games

/// Introduces a game before it is played: scores, grade, medals, what it trains, and a demonstration.
class GameDetailNode : public Node {
 public:
  /// Refills the screen if it is open.
  static void OpenGameDetailNode(const protocol::RequestGameDetail_S2C& detail, Callback<> closeAction);

  void Init() override;
  void Close(bool isActiveClose = true) override;

  /// The grade last confirmed in the chooser.
  int curSelect = GameManager::kAnyLevel;

 private:
  void Update() override;
  void DoInit(const protocol::RequestGameDetail_S2C& detail);
  void ShowGame(int gameId);
  void ShowGrades(const protocol::RequestGameDetail_S2C& detail, int finishedCount);
  int ShowMedals(const protocol::RequestGameDetail_S2C& detail);
  void ShowLevelButton(const protocol::RequestGameDetail_S2C& detail);
  void SetDisplayInfo(int gameId);
  void ShowVideo();
  void RequestAbilityTrainingS2C(const protocol::Msg_S2C& msg);
  void TrainGameGuide(const protocol::RequestGameDetail_S2C& detail, bool isShowGuide);
  void PlayGudieAudio(bool isPlay);

  void OnPlayClick();
  void OnTeachClick();
  void OnAchievementQuestionClick();
  void OnTheoryExpandClick();
  void OnGuideAudioClick() { PlayGudieAudio(!isPlayAudio); }
  void OnLevelClick();
  void OnLevelCentred(const Ref<SceneObject>& item, float distance);
  void OnLevelChangeClick();
  void OnDiscussClick();
  void ShowDiscussCount(int64_t count);

  Ref<Graphic> g0Background;
  Ref<Image> backgroundIcon, gameIcon, thisLevelIcon, nextLevelIcon, loadingContent, guideImage;
  Ref<Text> gameName, gameDimension, gameConcept, maxScore, latestScore, thisLevelText, nextLevelText;
  Ref<Text> achievementProgress, theory, theoryStretchExpandText, guideTxt, themeItem;
  Ref<SceneObject> scores, gradeCard, achievementItemsContainer, abilityItemsContainer, theoryArrow;
  /// The chain from this grade to the next: a line before each medal's mark, and one after the last.
  std::vector<Ref<Graphic>> chainLines, chainMarks;
  Ref<Graphic> nextLevelBackground;
  Ref<Games::GameAchievementItem> achievementItemPrefab;
  Ref<Games::GameAbilityItem> abilityItemPrefab;
  Ref<TrainProgressGroup> trainProgressGroup;
  Ref<SceneObject> todayCard, trainGuide, guideAudioBtn, guideAudioOnObj, guideAudioOffObj;
  Ref<SceneObject> levelBtn, levelChange, themeRoot, firstGuide, caiGuide, movie, discussBtn;
  Ref<Text> discussNumTxt;
  Ref<ScrollRectChildCenter> childCenter;
  Ref<VideoPlayer> videoPlayer;
  Ref<ScrollView> scrollRect;

  /// The highest grade that the chooser offers.
  int level = 1;
  bool theoryExpanded = true, isPlayAudio = false;
  std::string audioName;
  int dubTime = 0;
  Routine audioEnd;
  Callback<> backCloseAction;

  REFLECTED(GameDetailNode)
};
