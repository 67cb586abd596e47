#pragma once

#include <map>

#include "core/screens/tab_panel.h"
#include "courses/audio_lesson_item.h"
#include "net/protocol/protocol.h"
#include "widgets/scroll/paged_list.h"

class ArticleItem;
class ScrollRectPaged;
class ScrollView;
class Toggle;

/// The courses tab: the course home at its head, then the series of audio courses or the selected articles.
class NewAbilityTrainPanl : public TabPanel {
 public:
  void OnTabSelected(bool) override { Open(); }
  void Open();
  void InitTogState();
  /// Asks for the home information again, which the course home shows.
  static void Send();

 private:
  void OnSeriesTogChange(bool isOn);
  void OnSelectTogChange(bool isOn);

  Ref<Toggle> m_Tog_Series, m_Tog_Selected;
  Ref<SceneObject> m_Obj_SeriesTogSelect, m_Obj_SelectTogSelect, m_Obj_SeriesContent, m_Obj_SelectedContent;
  bool hasOpened = false;

  REFLECTED(NewAbilityTrainPanl)
};

/// The green band behind the tab's head, which scrolls away with the page that is shown, up to a rim under the tabs
/// that stays.
class CourseHeroBand : public HotFixBaseInheritMono {
 protected:
  void LateUpdate() override;

 private:
  std::vector<Ref<ScrollView>> pages;
  /// How far the band goes up at most.
  float travel = 0;

  REFLECTED(CourseHeroBand)
};

/// The series view: a card for each course that the server lists.
class SeriesCourseContent : public HotFixBaseInheritMono {
 public:
  void RequestMessage();
  void CreateAudioLessonItem(const std::vector<protocol::CourseVideoSimple>& serverLists);
  void Clear();

 protected:
  void OnEnable() override { RequestMessage(); }

 private:
  void ShowOnly(const Ref<SceneObject>& state);

  Ref<SceneObject> m_LessonParent, loading, failed, empty;
  Ref<AudioLessonItem> m_AudioLessItemPrefab;
  CourseCards cards;

  REFLECTED(SeriesCourseContent)
};

/// The selected view: the daily articles, a page at a time, as the list is pulled past its end.
class SelectedCourseContent : public HotFixBaseInheritMono {
 public:
  static constexpr int kArticlesPerPage = 10;

  void RequestArticleModuleC2S();
  void RequestArticleModuleS2C(const protocol::Msg_S2C& msg);
  void GetNextPage();
  void SetState(bool isShow);
  void Clear();

 protected:
  void OnEnable() override;

 private:
  void RefreshList(const std::vector<protocol::ReadArticle>& articles);
  Routine InitList(std::vector<protocol::ReadArticle> articles);
  void AddItem(const protocol::ReadArticle& article);
  void OnPageFailed();
  void ShowState();

  Ref<SceneObject> m_ItemParent, refreshObj, loading, failed, nullTips;
  Ref<ArticleItem> m_ItenPfb;
  Ref<ScrollRectPaged> scrollRectPage;
  protocol::ShowType m_ShowType = protocol::ALL_TYPE;
  PagedList pages{kArticlesPerPage};
  std::vector<Ref<ArticleItem>> m_ItemPool;

  REFLECTED(SelectedCourseContent)
};
