/*
 * Takes self-tests through the gate as an app does: start one on a theme, report its result, look
 * at the history. A report is accepted only after a start, and one that is kept uses up the
 * month's allowance, so a test that needs a second moves the server's clock on by 32 days.
 * `position` carries the reader's score in the request and, in the reply, the share of other
 * readers surpassed.
 */
#include "tests/server/server_test.h"

namespace server {
namespace {

class SelfTestsTest : public ServerTest {
 protected:
  static int Left(const Client& reader) {
    return reader.Ask<RequestSelfTesting_S2C>(RequestSelfTesting_C2S()).evaluationnum();
  }
  // Returns the id of the article given. `Ask` throws on a refusal, so the tests that expect one
  // use `ErrorOf` instead.
  static std::string Start(const Client& reader, int theme = 1) {
    return reader
        .Ask<RequestSetSelfTestingContent_S2C>(Make<RequestSetSelfTestingContent_C2S>("language: 0 theme: {}", theme))
        .articleid();
  }
  // The score goes first in `position`, before two fixed values: 0.5 is sent as '0.5,-1,-1'.
  // `usedTime` and `readMake` are the same in every report, and later checks look for these very
  // texts.
  static ReportEvaluationSelfTest_S2C Finish(const Client& reader, double score,
                                             const std::string& speed = "300字/分钟") {
    return reader.Ask<ReportEvaluationSelfTest_S2C>(Make<ReportEvaluationSelfTest_C2S>(
        "evaluationInfo < currentJoint: '中文-自然' usedTime: '00:02:00' speed: '{}' readMake: '75%' > "
        "position: '{},-1,-1'",
        speed, score));
  }
  // `std::stod` reads the number at the start of the text and throws if there is none.
  static double Surpassed(const ReportEvaluationSelfTest_S2C& report) { return std::stod(report.position()); }
};

TEST_F(SelfTestsTest, OneReportKeptAMonthByTheServersClock) {
  const Client reader = SignIn();
  EXPECT_EQ(reader.Ask<RequestSelfTesting_S2C>(RequestSelfTesting_C2S()).useridentity(), 1);
  EXPECT_EQ(Left(reader), 1);
  EXPECT_EQ(Start(reader), "410001");
  // A test whose report never came costs nothing: it may be reported later, or taken again.
  EXPECT_EQ(Left(reader), 1);
  Start(reader);
  Finish(reader, 0.5);
  EXPECT_EQ(Left(reader), 0);
  EXPECT_TRUE(reader.ErrorOf(Make<RequestSetSelfTestingContent_C2S>("language: 0 theme: 1")));
  // Longer than any month, so the next month has begun whatever the day: the clock goes from 2
  // March to 3 April.
  Wait(32 * kDay);
  EXPECT_EQ(Left(reader), 1);
}

TEST_F(SelfTestsTest, EachThemeHasArticlesForChildrenThatComeInTurn) {
  const Client reader = SignIn();
  // Only the content tables are read here; `As` is the way to get a `Call` that holds them.
  As(reader, [](Call& call) {
    const Json& themes = call.tables.Rows("ReadingSelftestConfig");
    EXPECT_GE(themes.size(), 4u);
    EXPECT_EQ(call.tables.Rows("ReadingSelfArticleConfig").size(), 12u);
    for (const Json& article : call.tables.Rows("ReadingSelfArticleConfig")) {
      const int id = article.at("ArticleId"), length = article.at("ArticleLength");
      EXPECT_TRUE(length >= 800 && length <= 1500) << id << " has " << length;
      int questions = 0;
      for (const Json& question : call.tables.Rows("ReadingSelftestTextIdConfig")) {
        if (question.at("TestId") != id) continue;
        ++questions;
        // Three semicolons part four options, so the answer is an index from 0 to 3.
        EXPECT_EQ(std::ranges::count(question.at("OptionLanguage").get<std::string>(), ';'), 3) << id;
        EXPECT_TRUE(question.at("Answer") >= 0 && question.at("Answer") <= 3) << id;
      }
      EXPECT_GE(questions, 4) << id;
    }
  });
  // The month after, the same theme brings another article.
  const std::string first = Start(reader);
  Finish(reader, 0.5);
  Wait(32 * kDay);
  EXPECT_NE(Start(reader), first);
}

TEST_F(SelfTestsTest, PlacesAReaderAmongEveryoneElsesResults) {
  const Client first = SignIn("13800000001"), second = SignIn("13800000002"), third = SignIn("13800000003");
  Start(first);
  // Nobody else has a result yet, and the share is then 0, not an error.
  EXPECT_EQ(Surpassed(Finish(first, 0.4)), 0);
  Start(second);
  Finish(second, 0.6);
  Start(third);
  const ReportEvaluationSelfTest_S2C report = Finish(third, 0.5, "700字/分钟");
  // 0.5 beats the 0.4 but not the 0.6, so one of two others is surpassed: 1 / 2 = 0.5. That it
  // equals the score sent is chance.
  EXPECT_DOUBLE_EQ(Surpassed(report), 0.5);
  EXPECT_EQ(report.gameid_size(), 4);
  EXPECT_EQ(report.evaluationinfo().speed(), "700字/分钟");
  // The others' reports do not count as a previous one.
  EXPECT_FALSE(report.has_lastevaluationinfo());
}

TEST_F(SelfTestsTest, KeepsAHistoryOfOwnReportsWithThePreviousOne) {
  const Client reader = SignIn("13800000001"), other = SignIn("13800000002");
  Start(reader);
  Finish(reader, 0.3);
  Wait(32 * kDay);
  // Another theme than the first time: the previous report is given all the same.
  Start(reader, 2);
  const ReportEvaluationSelfTest_S2C latest = Finish(reader, 0.7);
  ASSERT_TRUE(latest.has_lastevaluationinfo());
  EXPECT_EQ(latest.lastevaluationinfo().usedtime(), "00:02:00");

  const auto history = reader.Ask<RequestHistoryEvaluation_S2C>(RequestHistoryEvaluation_C2S());
  ASSERT_EQ(history.historyevaluationbean_size(), 2);
  const int older = history.historyevaluationbean(1).reportid();
  // With a `reportId`, the message fetches a kept report and files none. The empty `position`,
  // refused in a new report, is accepted here, and the 75% that comes back is what `Finish` sent.
  const std::string earlier =
      "evaluationInfo < currentJoint: '' usedTime: '' speed: '' readMake: '' > position: '' "
      "reportId: " +
      std::to_string(older);
  EXPECT_EQ(
      reader.Ask<ReportEvaluationSelfTest_S2C>(Make<ReportEvaluationSelfTest_C2S>(earlier)).evaluationinfo().readmake(),
      "75%");
  // A report's id is of no use to anyone but its owner.
  EXPECT_TRUE(other.ErrorOf(Make<ReportEvaluationSelfTest_C2S>(earlier)));
  EXPECT_TRUE(other.Ask<RequestHistoryEvaluation_S2C>(RequestHistoryEvaluation_C2S()).historyevaluationbean().empty());

  // The personal tab's card shows the latest test, and "--" for one who has never taken one.
  EXPECT_EQ(reader.Ask<RequestUserMessage_S2C>(RequestUserMessage_C2S()).readtest(), "300字/分钟");
  EXPECT_EQ(other.Ask<RequestUserMessage_S2C>(RequestUserMessage_C2S()).readtest(), "--");
}

TEST_F(SelfTestsTest, RefusesAReportWithoutATestOrWithNonsense) {
  const Client reader = SignIn();
  // The position is valid here; what is lacking is a started test.
  EXPECT_TRUE(reader.ErrorOf(Make<ReportEvaluationSelfTest_C2S>(
      "evaluationInfo < currentJoint: 'a' usedTime: 'b' speed: '1' readMake: '1%' > position: '0.5'")));
  Start(reader);
  // Now a test is started, so the position is what gets refused: empty, not a number, above 1 and
  // below 0.
  for (const char* position : {"", "x", "1.5", "-0.1"})
    EXPECT_TRUE(reader.ErrorOf(Make<ReportEvaluationSelfTest_C2S>(
        "evaluationInfo < currentJoint: 'a' usedTime: 'b' speed: '1' readMake: '1%' > position: '{}'", position)))
        << position;
  EXPECT_TRUE(reader.ErrorOf(Make<RequestSetSelfTestingContent_C2S>("language: 1 theme: 1")));
}

}  // namespace
}  // namespace server
