/*
 * Builds course cards from the course table and from the courses that a reply lists. CourseCards
 * drops repeated courses, then lets LazyRows call back for a card when a row is needed; each card
 * takes its texts from the table and its learner count from the reply.
 */
#include "courses/audio_lesson_item.h"

#include <set>

#include "core/assets/multilingual_manager.h"
#include "core/misc_utils.h"
#include "courses/audio_lessons_node.h"
#include "courses/course_catalogue.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/scroll/lazy_rows.h"

REFLECT(AudioLessonItem, HotFixBaseInheritMono, title, des, num, icon, freeMark, newMark, OnClick)

namespace {

/// A course that customer service opens has no learners to count.
constexpr int kServiceScene = 1;

}  // namespace

// A null row gives course id -1 and scene 0, so the card fetches no cover and ignores taps.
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
  // Set again because a missing row leaves -1 there; with the id restored, a tap still opens the
  // course.
  courseId = id;
}

// Call it after Init, which reads the scene that decides between the two texts.
void AudioLessonItem::SetJoinCount(int joinNum) {
  HOTFIX(joinNum);
  num->SetText(scene == kServiceScene ? "报名中"
                                      : Format("{0}人在学", MiscUtils::NumToString(static_cast<int64_t>(joinNum))));
}

void AudioLessonItem::OnClick() {
  HOTFIX();
  if (courseId >= 0) AudioLessonsNode::OpenAudioLessonsNode(courseId);
}

void CourseCards::Show(const Ref<SceneObject>& column, const Ref<AudioLessonItem>& prototype,
                       const std::vector<protocol::CourseVideoSimple>& listed) {
  Clear();
  std::set<int> seen;
  // A course named twice keeps its first card.
  for (const protocol::CourseVideoSimple& course : listed) {
    // The insert reports false for an id already seen: ids 5, 7, 5 leave 5, 7.
    if (seen.insert(course.courseid()).second) courses.push_back(course);
  }
  // The callback runs later and reads the courses by index, so this object must outlive the
  // column's use of it.
  column->GetComponent<LazyRows>()->Show(courses.size(), [this, column, prototype](size_t index) {
    const auto card = Instantiate(prototype, column);
    card->SetActive(true);
    card->Init(CourseCatalogue::FindCourse(courses[index].courseid()));
    card->SetJoinCount(courses[index].joincount());
    cards.push_back(card);
  });
}

void CourseCards::Clear() {
  for (const auto& card : cards) {
    // A card may already be gone along with its column, hence the check.
    if (card) card->Host()->Destroy();
  }
  cards.clear();
  courses.clear();
}
