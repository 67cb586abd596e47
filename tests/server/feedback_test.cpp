/*
 * Follows a report from its writer to the answer and back. Pictures are uploaded first and named
 * in the report; the answer is given on the server's side, then read by the writer as a reply and
 * as a message. Reports that break a rule must leave no row behind.
 */
#include "server/feedback/feedback.h"

#include "engine/media/picture.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

class FeedbackTest : public ServerTest {
 protected:
  static RequestFeedbackReplyList_S2C Replies(const Client& writer, int page = 1) {
    return writer.Ask<RequestFeedbackReplyList_S2C>(Make<RequestFeedbackReplyList_C2S>("page: {} rows: 5", page));
  }
  // Fills in a phone and a type, so that a test changes only the part it is about.
  static ReportFeedback_C2S Report(const std::string& text, const std::vector<std::string>& pictures = {}) {
    ReportFeedback_C2S report;
    report.set_content(text);
    report.set_phone("13800000001");
    report.set_feedbacktype(BUG_FEED_BACK);
    for (const std::string& picture : pictures) report.add_imgurls(picture);
    return report;
  }
  void Answer(const std::string& text) {
    // The highest id is the latest report, so this answers the one sent last.
    server->Transact([&](Call& call) { AnswerFeedback(call, call.db.Number("SELECT MAX(id) FROM feedback"), text); });
  }
};

TEST_F(FeedbackTest, AReportWithItsPicturesIsAnsweredToItsWriterAlone) {
  const Client writer = SignIn("13800000001"), other = SignIn("13800000002");
  // The upload's answer is the picture's URL, which the report then carries.
  const std::string first = Upload(writer, "one", Picture(64, 48).EncodeJpeg()).body;
  const std::string second = Upload(writer, "two", Picture(48, 64).EncodeJpeg()).body;
  writer.Tell(Report("翻页的时候会卡一下", {first, second}));
  server->Transact([&](Call& call) {
    EXPECT_EQ(call.db.Number("SELECT COUNT(*) FROM feedbackPictures"), 2);
    ASSERT_EQ(UnansweredFeedback(call).size(), 1u);
  });
  EXPECT_TRUE(Replies(writer).replies().empty());

  Answer("已经修好了，谢谢！");
  const auto replies = Replies(writer);
  ASSERT_EQ(replies.replies_size(), 1);
  // The reply is titled with the writer's own words.
  EXPECT_EQ(replies.replies(0).feedbacktitle(), "翻页的时候会卡一下");
  EXPECT_EQ(replies.replies(0).content(), "已经修好了，谢谢！");
  EXPECT_EQ(replies.c2s().page(), 1);
  EXPECT_TRUE(Replies(writer, 2).replies().empty());
  EXPECT_TRUE(Replies(other).replies().empty());
  const auto messages = writer.Ask<RequestMessageList_S2C>(Make<RequestMessageList_C2S>("messageType: FEEDBACK_REPLY"));
  EXPECT_EQ(messages.messagenature_size(), 1);
  // Once answered, the report leaves the list of those that wait.
  server->Transact([&](Call& call) { EXPECT_TRUE(UnansweredFeedback(call).empty()); });
}

TEST_F(FeedbackTest, RefusesAnEmptyReportAndPicturesThatAreNotUploadsOfThisServer) {
  const Client writer = SignIn();
  // Each report breaks one rule and is otherwise complete, so no refusal can hide behind another.
  EXPECT_TRUE(writer.ErrorOf(Report("")));
  EXPECT_TRUE(writer.ErrorOf(Report("好", {""})));
  EXPECT_TRUE(writer.ErrorOf(Report("好", {"https://example.com/a.jpg"})));
  EXPECT_TRUE(writer.ErrorOf(Report(std::string(2000, 'a'))));
  ReportFeedback_C2S noContact = Report("没有联系方式");
  noContact.set_phone("");
  EXPECT_TRUE(writer.ErrorOf(noContact));
  // Counted after all the refusals, to show that none was stored in spite of its error.
  server->Transact([&](Call& call) { EXPECT_EQ(call.db.Number("SELECT COUNT(*) FROM feedback"), 0); });
}

}  // namespace
}  // namespace server
