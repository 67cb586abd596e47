#include "core/assets/content_checks.h"
#include "core/assets/multilingual_manager.h"
#include "core/comment_routes.h"
#include "core/feature.h"
#include "courses/course_catalogue.h"
#include "courses/read_article_detial_node.h"

namespace {

void Install() {
  ContentChecks::Add("ReadingCourseShowConfig", CourseCatalogue::CheckTables);
  CommentRoutes::Current().things[protocol::GAME_ARTICLE_TYPE] = {
      .name = [](const std::string&) { return Tr("31034000010"); },
      .open = [](const std::string& modeId) { ReadArticleDetialNode::OpenNode(std::stoll(modeId), false, true, {}); },
  };
}

const Feature kCourses("courses", Install);

}  // namespace
