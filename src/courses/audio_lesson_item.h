#pragma once

#include "core/hot_fix.h"
#include "engine/io/json.h"

class Image;
class Text;

/// The card of a course in a list: its cover, title, one line about it and how many are learning. A tap opens it.
class AudioLessonItem : public HotFixBaseInheritMono {
 public:
  /// `jsonData` is the course's row, or null for a course that the content lacks.
  void Init(const Json* jsonData);
  void Init(int courseId);
  void SetJoinCount(int joinNum);

 private:
  void OnClick();

  Ref<Text> title, des, num;
  Ref<Image> icon;
  Ref<SceneObject> freeMark, newMark;
  int courseId = -1;
  int scene = 0;

  REFLECTED(AudioLessonItem)
};
