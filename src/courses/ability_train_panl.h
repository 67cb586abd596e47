#pragma once

#include "core/hot_fix.h"
#include "net/protocol/protocol.h"

class DayItem;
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

/// The head of the courses tab: the week's training days, today's article, the courses and the lab.
class AbilityTrainPanl : public HotFixBaseInheritMono {
 public:
  void Open();
  void Send();

 protected:
  void OnStart() override { Open(); }

 private:
  void RequestHomePageInfoReceive(const protocol::Msg_S2C& msg);
  void RefalshTrainDay(const std::vector<bool>& weekTrainStatus);
  void RefalshAudio(const std::vector<protocol::CourseVideoSimple>& courses);
  void ReflashReadArticle(const protocol::ReadArticleSimple& article);
  void OpenArticle();
  void OpenArticleList();
  void OpenLab();

  std::vector<Ref<DayItem>> dayItems;
  Ref<Image> articleIcon;
  Ref<Text> articleTitle, articleDes, peopleNum;
  Ref<SceneObject> audioItemRoot, articleCard;
  Ref<AbilitytrainAudioItem> audioItem;
  std::vector<Ref<AbilitytrainAudioItem>> audioItems;
  int64_t articleId = 0;

  REFLECTED(AbilityTrainPanl)
};
