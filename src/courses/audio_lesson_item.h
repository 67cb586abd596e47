#pragma once

#include <vector>

#include "engine/io/json.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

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

/// The courses of a reply as cards in a column that makes its rows lazily: each course once, in the server's order.
class CourseCards {
 public:
  /// Replaces the cards; `column` has `LazyRows`, and each card is copied from `prototype` when it comes near the view.
  void Show(const Ref<SceneObject>& column, const Ref<AudioLessonItem>& prototype,
            const std::vector<protocol::CourseVideoSimple>& courses);
  void Clear();
  /// True until a reply has listed a course.
  bool IsEmpty() const { return courses.empty(); }

 private:
  std::vector<protocol::CourseVideoSimple> courses;
  std::vector<Ref<AudioLessonItem>> cards;
};
