/*
 * Registers the courses with the app: a table check, the hook that opens a course, the query for
 * an open audio lesson and the comment entry for articles. Install is handed to the static
 * kCourses, not called here.
 */
#include "core/assets/content_checks.h"
#include "core/assets/multilingual_manager.h"
#include "core/eternal_game_object.h"
#include "core/feature.h"
#include "core/hooks/comment_hooks.h"
#include "core/hooks/course_hooks.h"
#include "courses/audio_lessons_node.h"
#include "courses/course_catalogue.h"
#include "courses/read_article_detial_node.h"

namespace {

void Install() {
  ContentChecks::Add("ReadingCourseShowConfig", CourseCatalogue::CheckTables);
  // A lesson plays on while the app is in the background.
  CourseHooks::Current().openCourse = AudioLessonsNode::OpenAudioLessonsNode;
  RootHooks::Current().isAudioLessonOpen = [] { return static_cast<bool>(AudioLessonsNode::Find()); };
  // The mode id must start with a decimal number, or std::stoll throws.
  CommentHooks::Current().things[protocol::GAME_ARTICLE_TYPE] = {
      .name = [](const std::string&) { return Tr("31034000010"); },
      .open = [](const std::string& modeId) { ReadArticleDetialNode::OpenNode(std::stoll(modeId), true, false, {}); },
  };
}

const Feature kCourses("courses", Install);

}  // namespace
