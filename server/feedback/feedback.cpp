/*
 * Stores users' reports with the paths of their pictures, and lets operators list and answer them.
 * The app's requests end in Report and Replies, the operators' two commands in ListByHand and
 * AnswerByHand, which wrap the functions that the header declares. The state they share is three
 * tables tied by the report's id. A report counts as waiting while it has no row in
 * feedbackReplies, so an answer takes it off the operators' list without any flag to update.
 */
#include "server/feedback/feedback.h"

#include <fmt/format.h>

#include "server/core/domain.h"
#include "server/core/paging.h"
#include "server/messages/message_centre.h"
#include "server/system/uploads.h"

// What users tell the makers: a text, a contact and up to a few pictures that the phone uploaded first; and the
// operators' answers, which arrive as messages and are listed page by page.

namespace server {
namespace {

/// A Chinese character is three bytes: 500 of them, and a little room.
constexpr size_t kLongestText = 1600;
constexpr size_t kLongestContact = 100;
constexpr int kMostPictures = 9;
constexpr int kMostRows = 20;

// Lengths are counted in bytes: 533 Chinese characters make 1599 and pass, 534 make 1602 and are
// refused. Every check, those of the pictures included, comes before the first insert, so a
// refused request writes no row.
void Report(Call& call, const ReportFeedback_C2S& request) {
  Require(!request.content().empty() && request.content().size() <= kLongestText, ERROR_PROTO_PARAM_NOT_ENOUGH);
  Require(!request.phone().empty() && request.phone().size() <= kLongestContact, ERROR_PROTO_PARAM_NOT_ENOUGH);
  Require(FeedbackType_IsValid(request.feedbacktype()));
  Require(request.imgurls_size() <= kMostPictures);
  std::vector<std::string> pictures;
  for (const std::string& address : request.imgurls()) {
    const std::string path = call.PathOf(address);
    // Only what the phone uploaded here: an empty address or another site's is no picture.
    Require(IsUploadedPicture(call, path, PictureUse::Shared));
    pictures.push_back(path);
  }
  const int64_t id =
      call.db.Insert("INSERT INTO feedback (user, type, content, contact, sentAt) VALUES (?, ?, ?, ?, ?)", call.user,
                     request.feedbacktype(), request.content(), request.phone(), call.now);
  // The place counts from 0 and keeps the order in which the request named the pictures. It is
  // also half of the primary key, so the same path may stand twice in one report.
  for (size_t place = 0; place < pictures.size(); ++place)
    call.db.Run("INSERT INTO feedbackPictures VALUES (?, ?, ?)", id, static_cast<int64_t>(place), pictures[place]);
}

RequestFeedbackReplyList_S2C Replies(Call& call, const RequestFeedbackReplyList_C2S& request) {
  const Page page(request.page(), std::min(request.rows(), kMostRows));
  RequestFeedbackReplyList_S2C reply;
  *reply.mutable_c2s() = request;
  // The total over all pages, not the rows of this one. The bare "feedback" in the join is the
  // column of feedbackReplies, as the table feedback has no column of that name.
  reply.set_count(static_cast<int>(call.db.Number(
      "SELECT COUNT(*) FROM feedbackReplies JOIN feedback ON feedback.id = feedback WHERE user = ?", call.user)));
  // Both tables have a content, so the report's is renamed to question. The id settles the order
  // of answers given at the same time, which keeps rows from moving between pages.
  for (const Row& row : call.db.Rows(
           "SELECT feedbackReplies.*, feedback.content AS question FROM feedbackReplies "
           "JOIN feedback ON feedback.id = feedback WHERE user = ? ORDER BY repliedAt DESC, feedbackReplies.id DESC "
           "LIMIT ? OFFSET ?",
           call.user, page.rows, page.offset)) {
    FeedbackReply& answer = *reply.add_replies();
    answer.set_feedbackid(row.Long("feedback"));
    answer.set_replyid(row.Long("id"));
    answer.set_feedbacktitle(row.Text("question"));
    answer.set_content(row.Text("content"));
    answer.set_isread(true);
    answer.set_replytime(row.Long("repliedAt"));
  }
  return reply;
}

// The answer may come as several arguments, joined by single spaces: "12", "Thank", "you" answers
// report 12 with "Thank you". "latest" is the highest id, whether or not that report has an answer
// already.
std::string AnswerByHand(Call& call, const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) throw Refusal(ERROR_PROTO_PARAM_NOT_ENOUGH, "a report's number, or latest, and the answer");
  const int64_t id =
      arguments[0] == "latest" ? call.db.Number("SELECT MAX(id) FROM feedback") : std::stoll(arguments[0]);
  std::string text = arguments[1];
  for (size_t word = 2; word < arguments.size(); ++word) text += " " + arguments[word];
  AnswerFeedback(call, id, text);
  return fmt::format("report {} is answered", id);
}

std::string ListByHand(Call& call, const std::vector<std::string>&) {
  std::string lines;
  for (const std::string& line : UnansweredFeedback(call)) lines += (lines.empty() ? "" : "\n") + line;
  return lines.empty() ? "no report waits for an answer" : lines;
}

const DomainEntry kFeedback("feedback", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE feedback (
      id INTEGER PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      type INTEGER NOT NULL,
      content TEXT NOT NULL,
      contact TEXT NOT NULL,
      sentAt INTEGER NOT NULL);
    CREATE TABLE feedbackPictures (
      feedback INTEGER NOT NULL REFERENCES feedback ON DELETE CASCADE,
      place INTEGER NOT NULL,
      path TEXT NOT NULL,
      PRIMARY KEY (feedback, place));
    CREATE TABLE feedbackReplies (
      id INTEGER PRIMARY KEY,
      feedback INTEGER NOT NULL REFERENCES feedback ON DELETE CASCADE,
      content TEXT NOT NULL,
      repliedAt INTEGER NOT NULL);
    CREATE INDEX feedbackOfUsers ON feedback (user))");
  domain.Handle(Report);
  domain.Handle(Replies);
  domain.Offer("feedback-reports", "", ListByHand);
  domain.Offer("answer-feedback", "REPORT-OR-latest TEXT", AnswerByHand);
});

}  // namespace

// Both checks come before the insert, so a failure neither keeps nor sends anything. A report may
// be answered again: each call adds a row and a message.
void AnswerFeedback(Call& call, int64_t feedbackId, const std::string& text) {
  const auto report = call.db.First("SELECT * FROM feedback WHERE id = ?", feedbackId);
  if (!report) throw std::invalid_argument(fmt::format("there is no report {}", feedbackId));
  if (text.empty()) throw std::invalid_argument("an answer needs a text");
  call.db.Run("INSERT INTO feedbackReplies (feedback, content, repliedAt) VALUES (?, ?, ?)", feedbackId, text,
              call.now);
  // The app keeps such messages and shows the answers in the list of replies.
  MessageNature message = SystemMessage(NULL_, "你的反馈有了回复", text);
  message.set_type(FEEDBACK_REPLY);
  Deliver(call, report->Long("user"), message);
}

// The last part of a line is the number of pictures, not their paths. In both subqueries the bare
// "feedback" is the inner table's column, and feedback.id the outer row's.
std::vector<std::string> UnansweredFeedback(Call& call) {
  std::vector<std::string> lines;
  for (const Row& row : call.db.Rows(
           "SELECT *, (SELECT COUNT(*) FROM feedbackPictures WHERE feedback = feedback.id) AS pictures FROM feedback "
           "WHERE NOT EXISTS (SELECT 1 FROM feedbackReplies WHERE feedback = feedback.id) ORDER BY id"))
    lines.push_back(fmt::format("{}, {}, {}, {}", row.Long("id"),
                                FeedbackType_Name(static_cast<FeedbackType>(row.Int("type"))), row.Text("content"),
                                row.Long("pictures")));
  return lines;
}

}  // namespace server
