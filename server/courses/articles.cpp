/*
 * Serves the daily articles from the content's `DailyArticleConfig` table and keeps in the
 * database which of them each user has read or collected. An article's place in that table gives
 * its date, so the handlers carry the place along with the row. Both handlers that return
 * articles, and the featured one, build them through `ArticleOf`, which joins the row with the
 * caller's marks and the counts over all users. Opening an article writes its read mark first, so
 * the reply already counts that reader.
 */
#include "server/courses/articles.h"

#include <fmt/format.h>

#include "server/comments/comments.h"
#include "server/core/domain.h"
#include "server/core/paging.h"
#include "server/library/books.h"

namespace server {
namespace {

// A request for more rows than this is refused by `Page`, not cut down to it.
constexpr int kLongestPage = 50;

/// The newest article is today's: the table lists them newest first, a day apart.
std::string DateOf(Call& call, int place) {
  // Place 0 gives today and place 3 the day three days ago, so an article's date moves on by
  // itself each day. The qualifier is needed: this function hides the calendar's `DateOf`.
  const auto date = server::DateOf(call.today - place);
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

void AddText(ReadArticle& article, ContentItemType type, const std::string& data) {
  ContentItem& item = *article.add_articlecontent();
  item.set_type(type);
  item.set_data(data);
}

void SetRecommendation(Call& call, const Json& row, ReadArticle& article) {
  // A row without these columns reads as kind 0, and the article then carries no recommendation.
  const int kind = row.value("RecommendType", 0);
  const int id = row.value("RecommendId", 0);
  if (kind == 0) return;
  RecommendFunction& recommend = *article.mutable_recommendfunction();
  recommend.set_recommendtypeenum(static_cast<RecommendTypeEnum>(kind));
  if (kind == COURSE_VIDEO) {
    recommend.mutable_coursevideosimple()->set_courseid(id);
    // Counts people, not lessons: a user with four lessons of the course counts once.
    recommend.mutable_coursevideosimple()->set_joincount(
        static_cast<int>(call.db.Number("SELECT COUNT(DISTINCT user) FROM listenedLessons WHERE course = ?", id)));
  } else if (kind == GAME) {
    recommend.mutable_gamenature()->set_gameid(id);
    recommend.mutable_gamenature()->set_lock(false);
  } else if (kind == BOOK_TYPE) {
    *recommend.mutable_bookdetail() = DetailOf(call, RequireBook(call, id));
  }
}

/// An article as its row, the user's marks and its comments make it; its content only when `isWhole`.
ReadArticle ArticleOf(Call& call, const Json& row, int place, bool isWhole) {
  ReadArticle article;
  article.set_articleid(row.at("ArticleId"));
  article.set_articletitle(row.at("Title"));
  article.set_articlesubtitle(row.at("SubTitle"));
  article.set_articlepicture(call.AddressOf(row.at("Picture")));
  article.set_articlecreatedate(DateOf(call, place));
  for (const std::string& tag : Split(row.at("Tags").get<std::string>())) article.add_tags(tag);
  article.set_iscollect(
      call.db.Exists("SELECT 1 FROM collectedArticles WHERE user = ? AND article = ?", call.user, article.articleid()));
  article.set_idread(
      call.db.Exists("SELECT 1 FROM readArticles WHERE user = ? AND article = ?", call.user, article.articleid()));
  // The table's key allows one row for each user and article, so this counts readers, however
  // often they opened it.
  article.set_readcount(call.db.Number("SELECT COUNT(*) FROM readArticles WHERE article = ?", article.articleid()));
  article.set_discusscount(CommentCount(call, GAME_ARTICLE_TYPE, std::to_string(article.articleid())));
  if (!isWhole) return article;
  // A picture follows the first paragraph.
  const auto paragraphs = Split(row.at("Content").get<std::string>(), '@');
  // Content "A@B" becomes the text A, the picture, then the text B.
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    AddText(article, ARTICLE_TYPE_TEXT, paragraphs[i]);
    if (i == 0) AddText(article, ARTICLE_TYPE_IMAGE, article.articlepicture());
  }
  SetRecommendation(call, row, article);
  return article;
}

/// The place of an article in the table, or nothing for an id that is none.
std::optional<int> PlaceOf(Call& call, int64_t articleId) {
  // Searches by position, since the caller needs the index for the date as well as the row.
  const Json& rows = call.tables.Rows("DailyArticleConfig");
  for (size_t place = 0; place < rows.size(); ++place) {
    if (rows[place].at("ArticleId") == articleId) return static_cast<int>(place);
  }
  return std::nullopt;
}

RequestArticleModule_S2C ListArticles(Call& call, const RequestArticleModule_C2S& request) {
  const Page page(request.page(), request.rows(), kLongestPage);
  RequestArticleModule_S2C reply;
  reply.set_page(request.page());
  const Json& rows = call.tables.Rows("DailyArticleConfig");
  const int64_t skip = page.offset;
  int64_t seen = 0;
  for (size_t place = 0; place < rows.size() && reply.articlelist_size() < request.rows(); ++place) {
    const int64_t id = rows[place].at("ArticleId");
    const bool isShown =
        request.showtype() == COLLECT_TYPE
            ? call.db.Exists("SELECT 1 FROM collectedArticles WHERE user = ? AND article = ?", call.user, id)
        : request.showtype() == READ_TYPE
            ? !call.db.Exists("SELECT 1 FROM readArticles WHERE user = ? AND article = ?", call.user, id)
            : true;
    // Only rows that pass the filter move `seen`, so pages count shown articles, not table rows.
    // For page 2 of 10 rows `skip` is 10: the first ten shown are passed over while `seen` goes
    // from 0 to 9, and the eleventh opens the page.
    if (isShown && seen++ >= skip)
      *reply.add_articlelist() = ArticleOf(call, rows[place], static_cast<int>(place), false);
  }
  return reply;
}

/// Opening an article reads it.
RequestArticleDetails_S2C DescribeArticle(Call& call, const RequestArticleDetails_C2S& request) {
  const auto place = PlaceOf(call, request.articleid());
  Require(place.has_value());
  // Comes after the id is checked, so that no unknown article gets a row, and before `ArticleOf`
  // reads the marks. A second opening changes nothing and keeps the first one's time.
  call.db.Run("INSERT OR IGNORE INTO readArticles VALUES (?, ?, ?)", call.user, request.articleid(), call.now);
  RequestArticleDetails_S2C reply;
  *reply.mutable_articledetail() = ArticleOf(call, call.tables.Rows("DailyArticleConfig")[*place], *place, true);
  reply.set_discusscount(reply.articledetail().discusscount());
  return reply;
}

// Repeating either request is harmless: a second collect keeps the first one's time, and removing
// an absent mark deletes nothing.
void CollectArticle(Call& call, const RequestArticleCollect_C2S& request) {
  Require(PlaceOf(call, request.articleid()).has_value());
  if (request.iscollect()) {
    call.db.Run("INSERT OR IGNORE INTO collectedArticles VALUES (?, ?, ?)", call.user, request.articleid(), call.now);
  } else {
    call.db.Run("DELETE FROM collectedArticles WHERE user = ? AND article = ?", call.user, request.articleid());
  }
}

// The marks go with their user's row. The index serves the count of one article's readers, which
// the primary key cannot, as it begins with the user.
const DomainEntry kArticles("articles", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE readArticles (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      article INTEGER NOT NULL,
      at INTEGER NOT NULL,
      PRIMARY KEY (user, article));
    CREATE INDEX readersOfArticles ON readArticles (article);
    CREATE TABLE collectedArticles (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      article INTEGER NOT NULL,
      at INTEGER NOT NULL,
      PRIMARY KEY (user, article)))");
  domain.Handle(ListArticles);
  domain.Handle(DescribeArticle);
  domain.Handle(CollectArticle);
});

}  // namespace

ReadArticleSimple FeaturedArticle(Call& call) {
  ReadArticleSimple featured;
  const Json& rows = call.tables.Rows("DailyArticleConfig");
  // With an empty table the reply stays at its defaults; `front` must not be called then.
  if (rows.empty()) return featured;
  const ReadArticle article = ArticleOf(call, rows.front(), 0, false);
  featured.set_articleid(article.articleid());
  featured.set_articletitle(article.articletitle());
  featured.set_articlepicture(article.articlepicture());
  featured.set_articlesubtitle(article.articlesubtitle());
  featured.set_readcount(article.readcount());
  return featured;
}

int64_t ArticleReaders(Call& call) { return call.db.Number("SELECT COUNT(DISTINCT user) FROM readArticles"); }

}  // namespace server
