#include "courses/audio_lesson_item.h"

#include "core/assets/multilingual_manager.h"
#include "courses/audio_lessons_node.h"
#include "courses/course_catalogue.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "util/misc_utils.h"

REFLECT(AudioLessonItem, HotFixBaseInheritMono, title, des, num, icon, freeMark, newMark, OnClick)

namespace {

/// A course that customer service opens has no learners to count.
constexpr int kServiceScene = 1;

}  // namespace

void AudioLessonItem::Init(const Json* jsonData) {
  HOTFIX(jsonData);
  courseId = CourseCatalogue::IntOf(jsonData, "CourseId", -1);
  scene = CourseCatalogue::IntOf(jsonData, "Scene", 0);
  Host()->SetName(std::to_string(courseId));
  title->SetText(Tr(CourseCatalogue::TextOf(jsonData, "CourseTitleLanguage")));
  des->SetText(Tr(CourseCatalogue::TextOf(jsonData, "CourseSentenceIntroLanguage")));
  freeMark->SetActive(false);
  newMark->SetActive(false);
  if (courseId < 0) return;
  MiscUtils::DownloadSpriteOrGetLocal(CourseCatalogue::CoverAddress(courseId),
                                      {this, [this](SpritePtr cover) { icon->SetSprite(cover); }});
}

void AudioLessonItem::Init(int id) {
  Init(CourseCatalogue::FindCourse(id));
  courseId = id;
}

void AudioLessonItem::SetJoinCount(int joinNum) {
  HOTFIX(joinNum);
  num->SetText(scene == kServiceScene ? "报名中"
                                      : Format("{0}人在学", MiscUtils::NumToString(static_cast<int64_t>(joinNum))));
}

void AudioLessonItem::OnClick() {
  HOTFIX();
  if (courseId >= 0) AudioLessonsNode::OpenAudioLessonsNode(courseId);
}
