// What the pages behind share links need beside what the link itself carries: the names of the games, abilities and
// medals, and what a shared article or course shows to anyone. They show nothing of any account.

#include <charconv>

#include "server/core/domain.h"

namespace server {
namespace {

WebReply Names(Call& call, const WebRequest&) {
  Json games = Json::object(), abilities = Json::object();
  for (const Json& row : call.tables.Rows("GameConfig"))
    games[std::to_string(row.at("GameID").get<int>())] = call.tables.ChineseText(row.at("GameName"));
  for (const Json& row : call.tables.Rows("GameAbilityConfig"))
    abilities[std::to_string(row.at("AbilityID").get<int>())] = call.tables.ChineseText(row.at("GameName"));
  Json medals = Json::object();
  // The table is made of the games' rows, so there is none without a game.
  if (call.tables.Has("TrainMedal")) {
    for (const Json& row : call.tables.Rows("TrainMedal"))
      medals[row.front().dump()] = call.tables.ChineseText(row.at("NameId"));
  }
  return WebReply::Of({{"games", games}, {"abilities", abilities}, {"medals", medals}});
}

/// The id that a page's address ends in, or nothing unless it is all digits.
std::optional<int64_t> IdOf(const std::string& text) {
  int64_t id = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || fault != std::errc() || end != text.data() + text.size() || id < 0) return std::nullopt;
  return id;
}

/// A daily article as its page shows it: the title, the tags and the text, a paragraph each.
WebReply Article(Call& call, const WebRequest& request) {
  const auto id = IdOf(request.rest);
  if (!id) return HttpStatus::NotFound;
  for (const Json& row : call.tables.Rows("DailyArticleConfig")) {
    if (row.at("ArticleId") != *id) continue;
    Json paragraphs = Json::array();
    for (const std::string& paragraph : Split(row.at("Content").get<std::string>(), '@'))
      paragraphs.push_back(paragraph);
    return WebReply::Of({{"title", row.at("Title")},
                         {"subTitle", row.at("SubTitle")},
                         {"tags", Split(row.at("Tags").get<std::string>())},
                         {"paragraphs", paragraphs}});
  }
  return HttpStatus::NotFound;
}

/// A course as its page shows it: the title, the one-line introduction, the lessons' titles and how many learn it.
WebReply Course(Call& call, const WebRequest& request) {
  const auto id = IdOf(request.rest);
  const Json* course = id ? call.tables.Find("ReadingCourseShowConfig", *id) : nullptr;
  if (!course) return HttpStatus::NotFound;
  Json lessons = Json::array();
  for (const Json& row : call.tables.Rows("ReadingCourseConfig")) {
    if (row.at("CourseId") == *id)
      lessons.push_back({{"title", call.tables.ChineseText(row.at("Title"))},
                         {"describe", call.tables.ChineseText(row.at("Describe"))},
                         {"seconds", row.at("Time")}});
  }
  return WebReply::Of(
      {{"title", call.tables.ChineseText(course->at("CourseTitleLanguage"))},
       {"intro", call.tables.ChineseText(course->at("CourseSentenceIntroLanguage"))},
       {"isVideo", course->at("CourseType") == 2},
       {"lessons", lessons},
       {"learners", call.db.Number("SELECT COUNT(DISTINCT user) FROM listenedLessons WHERE course = ?", *id)}});
}

const DomainEntry kSharePages("share pages", [](Domain& domain) {
  domain.Serve("GET", "/share/names", Names);
  domain.Serve("GET", "/share/article/", Article);
  domain.Serve("GET", "/share/course/", Course);
});

}  // namespace
}  // namespace server
