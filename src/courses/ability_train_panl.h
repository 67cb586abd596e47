#pragma once

#include <optional>

#include "courses/ability_train_cards.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class CombinedPanelScrollRect;
class DayItem;
class SecondaryWindow;
class Toggle;
class Image;
class Text;

/// A course card of the course home, coloured as the course is. A tap opens the course.
class AbilitytrainAudioItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::CourseVideoSimple& course);

 private:
  void OnClick();

  Ref<Text> title, des, num;
  Ref<Image> icon, bg;
  int courseId = -1;

  REFLECTED(AbilitytrainAudioItem)
};

/// The head of the courses tab: the banners, the week's training days and today's task, the books and games of
/// late, recommended books, today's article, the courses, the lab and the maker's other applications.
class AbilityTrainPanl : public HotFixBaseInheritMono {
 public:
  /// How long an account must exist before it is shown the maker's other applications, unless it is a member.
  static constexpr int64_t kDaysBeforeSiblings = 3;

  void Open();
  void Send();
  void Check();
  void UpdateVip(bool isVip);
  void ReflashTodayTrain(const protocol::Msg_S2C& msg);
  void TrainBtnClick();
  /// Whether an account made at `creatTime` (seconds or milliseconds since 1970) is shown the other applications.
  static bool ShowsSiblings(int64_t creatTime, int64_t nowMilliseconds, bool isVip);

 protected:
  void OnStart() override;

 private:
  void SendMessageRequestUserAction();
  void ItemChangeEvent(const Ref<SceneObject>& go);
  void RequestHomePageInfoReceive(const protocol::Msg_S2C& msg);
  Routine ShowReply(protocol::RequestHomePageInfo_S2C reply);
  /// Shows the sections that the reply fills, in their order, up to the one that holds `part`.
  void ShowSectionsTo(const Ref<SceneObject>& part);
  void RefalshTrainDay(const std::vector<bool>& weekTrainStatus);
  void RefalshTodayBooks(const std::vector<protocol::HomePageBanner>& banners);
  void RefalshRecentReading(const std::vector<protocol::BookDetail>& books);
  void RefalshRecentGame(const std::vector<int>& games);
  void RefalshRecommend(const std::vector<protocol::BookDetail>& books);
  void RefalshAudio(const std::vector<protocol::CourseVideoSimple>& courses);
  void ReflashReadArticle(const protocol::ReadArticleSimple& article);
  void OpenArticle();
  void OpenArticleList();
  void OpenLab();
  void OpenLibrary();
  void RefreshGoodBooks();
  void OpenScreen(const std::string& name);
  void OnBtnJNRW();
  /// Plays the film that shows what the app is for.
  void PlayIntroductionFilm();
  /// Asks again after the first home reply failed.
  void Retry();
  void ShowFailed();
  // Importing a book: the choices, and each way.
  void ImportBtnClick();
  void OnmCloseBgsetEvent();
  void AndroidBtnClick();
  void IosBtnClick();
  void HelpBtnClick();
  void ToSelectClick();

  OptionalRef<CombinedPanelScrollRect> scrollRect;
  Ref<Text> index, todayTrain, ZERUTxt, MIRQTxt;
  Ref<SceneObject> bannerRoot, bookItemRoot, gameItemRoot, appTittle, ZERU, MIRQ, JNRW, Reflashanim;
  Ref<AbilityTrainBannerItem> bannerItem;
  std::vector<Ref<AbilityTrainBannerItem>> abilityTrainBannerItems;
  Ref<Toggle> booktab, gametab;
  Ref<AbilityTrainBookItem> bookItem;
  std::vector<Ref<AbilityTrainBookItem>> bookItems;
  Ref<AbilitytrainGameItem> gameItem;
  std::vector<Ref<AbilitytrainGameItem>> gameItems;
  std::vector<Ref<AbilityTrainGoodBook>> goodBooks;
  std::optional<protocol::TodayTask> todayTask;
  std::vector<Ref<DayItem>> dayItems;
  Ref<Image> articleIcon;
  Ref<Text> articleTitle, articleDes, peopleNum;
  Ref<SceneObject> audioItemRoot, articleCard;
  Ref<AbilitytrainAudioItem> audioItem;
  std::vector<Ref<AbilitytrainAudioItem>> audioItems;
  std::vector<protocol::CourseVideoSimple> shownCourses;
  int64_t articleId = 0;
  /// What only the server's reply fills: hidden until it has come once, with the loading and failed states meanwhile.
  std::vector<Ref<SceneObject>> replySections;
  Ref<SceneObject> loading, failed;
  bool hasReply = false;
  Routine showing;
  /// The import choices, and the page to which a computer uploads books, as the last home reply gave it.
  Ref<SecondaryWindow> mImportObj;
  std::string mUrlLong;

  REFLECTED(AbilityTrainPanl)
};
