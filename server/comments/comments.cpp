#include "server/comments/comments.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "server/account/users.h"
#include "server/core/domain.h"
#include "server/core/paging.h"
#include "server/messages/message_centre.h"

// A comment belongs to the user who wrote it: a reply or a like names a comment, never its writer, so nobody can speak
// for another or reach into another's comment. Official comments have no writer.

namespace server {
namespace {

constexpr int kLongestPage = 50;
/// In UTF-8 bytes: the app allows 200 characters.
constexpr size_t kLongestComment = 1200;
constexpr const char* kOfficialName = "Velorin 小编";
constexpr const char* kOfficialAvatar = "media/Comment/official.png";

/// The date and the time of day both on the server's calendar, as every other day of the server is.
std::string TimeText(Time time) {
  const Day day = DayOf(time);
  const auto date = DateOf(day);
  const Time sinceMidnight = time - StartOf(day);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), sinceMidnight / kHour,
                     sinceMidnight % kHour / kMinute);
}

template <class Record>
void FillCommon(Call& call, const Row& row, Record& record) {
  record.set_discussid(row.Long("id"));
  record.set_discusscontent(row.Text("content"));
  record.set_praisecount(call.db.Number("SELECT COUNT(*) FROM commentLikes WHERE comment = ?", record.discussid()));
  record.set_ispraise(
      call.db.Exists("SELECT 1 FROM commentLikes WHERE comment = ? AND user = ?", record.discussid(), call.user));
  record.set_isreply(true);
  record.set_isexamine(true);
  record.set_isofficial(row.IsNull("user"));
  if (row.IsNull("user")) {
    record.set_nickname(kOfficialName);
    record.set_avatar(call.AddressOf(kOfficialAvatar));
    record.set_sex(SEX_DEFAULT);
    record.set_discussuserid(kNobody);
    return;
  }
  const SimpleUserInfo writer = ProfileOf(call, row.Long("user"));
  record.set_nickname(writer.nickname());
  record.set_avatar(writer.avatar());
  record.set_sex(writer.sex());
  record.set_discussuserid(row.Long("user"));
}

UserDiscuss CommentOf(Call& call, const Row& row) {
  UserDiscuss comment;
  FillCommon(call, row, comment);
  comment.set_discusstime(TimeText(row.Long("at")));
  comment.set_replycount(call.db.Number("SELECT COUNT(*) FROM comments WHERE thread = ?", comment.discussid()));
  return comment;
}

/// The few official words that threads of the content start with, written on first use.
void AddOfficialComments(Call& call) {
  if (!call.tables.Has("OfficialCommentConfig") ||
      call.db.Exists("SELECT 1 FROM comments WHERE official IS NOT NULL")) {
    return;
  }
  for (const Json& row : call.tables.Rows("OfficialCommentConfig")) {
    call.db.Run("INSERT INTO comments (official, mode, modeId, content, at) VALUES (?, ?, ?, ?, ?)",
                row.at("Id").get<int64_t>(), row.at("Mode").get<int>(), row.at("ModeId").get<std::string>(),
                row.at("Content").get<std::string>(), call.now);
  }
}

RequestUserDiscuss_S2C ListComments(Call& call, const RequestUserDiscuss_C2S& request) {
  const Page page(request.page(), request.rows(), kLongestPage);
  RequestUserDiscuss_S2C reply;
  reply.set_page(request.page());
  reply.set_totaldiscusscount(CommentCount(call, request.discussmode(), request.discussmodeid()));
  // Official comments lead by heat; otherwise the most liked first, and the newest among equals.
  const auto rows = request.discusssortrule() == HEAT_SORT
                        ? call.db.Rows(
                              "SELECT c.*, (SELECT COUNT(*) FROM commentLikes l WHERE l.comment = c.id) AS likes "
                              "FROM comments c WHERE mode = ? AND modeId = ? AND thread IS NULL "
                              "ORDER BY user IS NULL DESC, likes DESC, id DESC LIMIT ? OFFSET ?",
                              request.discussmode(), request.discussmodeid(), page.rows, page.offset)
                        : call.db.Rows(
                              "SELECT * FROM comments WHERE mode = ? AND modeId = ? AND thread IS NULL "
                              "ORDER BY id DESC LIMIT ? OFFSET ?",
                              request.discussmode(), request.discussmodeid(), page.rows, page.offset);
  for (const Row& row : rows) *reply.add_userdiscusslist() = CommentOf(call, row);
  return reply;
}

RequestUserSubDiscuss_S2C ListReplies(Call& call, const RequestUserSubDiscuss_C2S& request) {
  AddOfficialComments(call);
  const Page page(request.page(), request.rows(), kLongestPage);
  const auto top = call.db.First("SELECT * FROM comments WHERE id = ? AND thread IS NULL", request.discussid());
  Require(top.has_value());
  RequestUserSubDiscuss_S2C reply;
  reply.set_page(request.page());
  *reply.mutable_userdiscuss() = CommentOf(call, *top);
  for (const Row& row : call.db.Rows("SELECT * FROM comments WHERE thread = ? ORDER BY id LIMIT ? OFFSET ?",
                                     request.discussid(), page.rows, page.offset)) {
    UserSecondDiscuss& answer = *reply.add_userseconddiscuss();
    FillCommon(call, row, answer);
    answer.set_discusstime(TimeText(row.Long("at")));
    if (const auto answered = call.db.First("SELECT user FROM comments WHERE id = ?", row.Long("answers"));
        answered && !answered->IsNull("user") && row.Long("answers") != request.discussid()) {
      answer.set_replyuser(ProfileOf(call, answered->Long("user")).nickname());
    }
  }
  return reply;
}

/// Tells the writer of a comment what someone else did with it, as an interaction message about the commented thing.
void Tell(Call& call, const Row& comment, bool isLike, const std::string& text) {
  if (comment.IsNull("user") || comment.Long("user") == call.user) return;
  const SimpleUserInfo actor = ProfileOf(call, call.user);
  MessageNature message;
  message.set_type(INTERACT_MESSAGE);
  message.set_title(actor.nickname() + (isLike ? "赞了你的评论" : "回复了你"));
  message.set_islike(isLike);
  message.set_discussmode(static_cast<DiscussMode>(comment.Int("mode")));
  message.set_modeid(comment.Text("modeId"));
  message.set_avatar(call.PathOf(actor.avatar()));
  message.set_sex(actor.sex());
  ContentItem& block = *message.add_content();
  block.set_type(ARTICLE_TYPE_TEXT);
  block.set_data(text);
  Deliver(call, comment.Long("user"), message);
}

/// The table of the things of each kind that users comment on.
constexpr std::pair<DiscussMode, const char*> kCommentedThings[] = {
    {READER_DISCUSS_TYPE, "ReadingConfig"},
    {GAME_DISCUSS_TYPE, "GameConfig"},
    {GAME_ARTICLE_TYPE, "DailyArticleConfig"},
    {AUDIO_COURSE_TYPE, "ReadingCourseShowConfig"},
};

/// Whether there is such a thing to comment on: a reading mode, a game, an article or a course of the content.
bool IsCommentedThing(Call& call, int mode, int64_t id) {
  const auto kind = std::ranges::find(kCommentedThings, mode, &std::pair<DiscussMode, const char*>::first);
  return kind != std::end(kCommentedThings) && call.tables.Has(kind->second) &&
         call.tables.Find(kind->second, id) != nullptr;
}

void Publish(Call& call, const RequestInvestUserDiscuss_C2S& request) {
  const std::string& content = request.discusscontent();
  Require(content.find_first_not_of(" \n\t") != std::string::npos && content.size() <= kLongestComment);
  if (request.discusstype() == PUBLISH_DISCUSS) {
    Require(request.has_discussmodeid() && IsCommentedThing(call, request.discussmode(), request.discussmodeid()));
    call.db.Run("INSERT INTO comments (user, mode, modeId, content, at) VALUES (?, ?, ?, ?, ?)", call.user,
                request.discussmode(), std::to_string(request.discussmodeid()), content, call.now);
    return;
  }
  // A reply answers a comment or a reply to it; the thread and the person answered come from that, not the request.
  const auto answered = call.db.First("SELECT * FROM comments WHERE id = ?", request.discussid());
  Require(answered.has_value());
  const int64_t thread = answered->IsNull("thread") ? answered->Long("id") : answered->Long("thread");
  call.db.Run("INSERT INTO comments (user, mode, modeId, content, at, thread, answers) VALUES (?, ?, ?, ?, ?, ?, ?)",
              call.user, answered->Int("mode"), answered->Text("modeId"), content, call.now, thread,
              answered->Long("id"));
  Tell(call, *answered, false, content);
}

/// A like counts once for each person, and only the one who gave it can take it back.
void Like(Call& call, const RequestDiscussPraise_C2S& request) {
  const auto comment = call.db.First("SELECT * FROM comments WHERE id = ?", request.discussid());
  Require(comment.has_value());
  if (!request.ispraise()) {
    call.db.Run("DELETE FROM commentLikes WHERE comment = ? AND user = ?", request.discussid(), call.user);
    return;
  }
  if (call.db.Run("INSERT OR IGNORE INTO commentLikes VALUES (?, ?)", request.discussid(), call.user) == 0) return;
  // The writer hears of a liker once, however often the like is taken back and given again.
  if (call.db.Run("INSERT OR IGNORE INTO toldLikes VALUES (?, ?)", request.discussid(), call.user) == 0) return;
  Tell(call, *comment, true, comment->Text("content"));
}

const DomainEntry kComments("comments", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE comments (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      user INTEGER REFERENCES users ON DELETE CASCADE,
      official INTEGER UNIQUE,
      mode INTEGER NOT NULL,
      modeId TEXT NOT NULL,
      content TEXT NOT NULL,
      at INTEGER NOT NULL,
      thread INTEGER REFERENCES comments ON DELETE CASCADE,
      answers INTEGER);
    CREATE INDEX commentsOfThings ON comments (mode, modeId) WHERE thread IS NULL;
    CREATE INDEX repliesOfComments ON comments (thread);
    CREATE TABLE commentLikes (
      comment INTEGER NOT NULL REFERENCES comments ON DELETE CASCADE,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      PRIMARY KEY (comment, user)))");
  domain.Migrate(2, R"(
    CREATE TABLE toldLikes (
      comment INTEGER NOT NULL REFERENCES comments ON DELETE CASCADE,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      PRIMARY KEY (comment, user));
    INSERT INTO toldLikes SELECT comment, user FROM commentLikes)");
  domain.Handle(ListComments);
  domain.Handle(ListReplies);
  domain.Handle(Publish);
  domain.Handle(Like);
});

}  // namespace

int64_t CommentCount(Call& call, DiscussMode mode, const std::string& modeId) {
  AddOfficialComments(call);
  return call.db.Number("SELECT COUNT(*) FROM comments WHERE mode = ? AND modeId = ? AND thread IS NULL", mode, modeId);
}

}  // namespace server
