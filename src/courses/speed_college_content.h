#pragma once

#include <map>

#include "courses/audio_lesson_item.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Text;

/// The college page: every course, then the research literature, the speed class of daily articles, and the lab.
class SpeedCollegeContent : public HotFixBaseInheritMono {
 public:
  void RequestOzSchoolPageInfoS2C(const protocol::Msg_S2C& msg);
  void CreateAudioLessonItem(const std::vector<protocol::CourseVideoSimple>& serverLists);
  void Clear();
  void Send();

 protected:
  void OnCreate() override;
  void OnStart() override { Send(); }

 private:
  void OpenLiterature();
  void OpenSpeedClass();
  void OpenLab();
  void ShowFailed();

  Ref<SceneObject> AudioLessonParent, loading, failed;
  Ref<AudioLessonItem> audioPre;
  Ref<Text> speedClassJoinCount;
  CourseCards cards;

  REFLECTED(SpeedCollegeContent)
};
