/*
 * Tests how the exam manager steps through a paper, reacts to the user leaving the app, and names
 * languages. A test fills `subLibrarysDic` with a small question bank, calls RebackDefault to
 * begin a paper, and then calls CalculateNextType once for each move to the next article. The end
 * of a paper and a change of its status are announced as events, which the tests count in
 * `raised`.
 */
#include <gtest/gtest.h>

#include "assessment/exam/vsrt_authentication_manager.h"
#include "core/constants/id.h"
#include "devtools/drive/driver.h"
#include "zorl/core/event.h"

namespace {

using Zorl::CoreModule::Event;

// Members are built in the order written, so the driver exists before Instance() is called for
// `exam`, and it is destroyed after that reference is released. Keep it first.
class ExamTest : public testing::Test {
 protected:
  static Json Question(int part, int article, int series, const char* languages = "0") {
    return {{"Example", 0},    {"SubjectId", part}, {"TitleId", article},
            {"TxtId", series}, {"TopicId", series}, {"Language", languages}};
  }

  Driver driver;
  Ref<VSRTAuthenticationManager> exam = VSRTAuthenticationManager::Instance();
  int raised = 0;
};

TEST_F(ExamTest, WalksTheArticlesInTheBanksOrderAndFinishesOnce) {
  // Article 3 is offered only in language 1, so the walk skips it, while article 1 offers both
  // languages and stays. Part 1 thus runs 1, 5, 2 in the bank's order, not by number, and the
  // index starts again at 0 with each new part.
  exam->subLibrarysDic =
      ExampleModel::ReadBank({Question(1, 1, 1, "0;1"), Question(1, 5, 1), Question(1, 3, 1, "1"), Question(1, 2, 1),
                              Question(2, 4, 1), Question(3, 6, 1), Question(4, -1, -1)});
  Event::Subscribe(ID::VSRTExamFinish, exam, [this](bool) { ++raised; });
  exam->RebackDefault();
  EXPECT_EQ(exam->GetDimensionCount(), 3);
  EXPECT_EQ(exam->KonwladgeTestExampleModelList().size(), 1);

  for (const auto& [part, article, index] : {std::tuple(1, 5, 1), {1, 2, 2}, {2, 4, 0}, {3, 6, 0}, {4, -1, 0}}) {
    exam->CalculateNextType();
    EXPECT_EQ(exam->curDimensionEnum, ExamTypeDimension{part});
    EXPECT_EQ(exam->curArticlesEnum, ExamArticlesType{article});
    EXPECT_EQ(exam->articleIndex, index);
  }
  EXPECT_EQ(raised, 0);
  exam->CalculateNextType();
  EXPECT_EQ(raised, 1);
}

/// The reading articles each draw a text series of their own; the words part asks about the text the paper began with.
TEST_F(ExamTest, TheWordsPartKeepsTheTextSeriesThatThePaperBeganWith) {
  Json bank = Json::array();
  for (const auto& [part, article] : {std::pair(1, 1), {1, 2}, {2, 4}}) {
    for (const int series : {1, 2}) {
      Json question = Question(part, article, series);
      // With the same topic for both series, the questions differ only in their text series, which
      // is what the test is about.
      question["TopicId"] = 1;
      bank.push_back(question);
    }
  }
  bank.push_back(Question(3, 6, 1));
  exam->subLibrarysDic = ExampleModel::ReadBank(bank);
  // The series is drawn anew for each paper. With two to choose from, a wrong one would still
  // match about half the time, so one paper would prove little.
  for (int paper = 0; paper < 30; ++paper) {
    exam->RebackDefault();
    const ExamSeriesTxtType begun = exam->curSeriesTxtEnum;
    exam->CalculateNextType();
    exam->CalculateNextType();
    ASSERT_EQ(exam->curDimensionEnum, ExamTypeDimension::WordsToUnderstand);
    const auto questions = exam->QuestionsOf(ExamTypeDimension::WordsToUnderstand, ExamArticlesType{4});
    ASSERT_EQ(questions.size(), 1u) << "paper " << paper;
    EXPECT_EQ(questions.front().examSeriesTxtType, begun) << "paper " << paper;
  }
}

TEST_F(ExamTest, StayingAwayEndsThePaperUnlessTheKeyboardTookTheFocus) {
  Event::Subscribe(ID::VSRTExamStatusUpdate, exam, [this](bool) { ++raised; });
  const auto leaveFor = [this](double seconds) {
    Event::Invoke(ID::ApplicationFocusChanged, false);
    driver.Wait(seconds);
    Event::Invoke(ID::ApplicationFocusChanged, true);
  };
  // An absence of 4.5 seconds is tolerated and one of 6 is not. `isEidt` excuses a single absence:
  // the test never clears it, yet the second 6 seconds count.
  leaveFor(4.5);
  exam->isEidt = true;
  leaveFor(6);
  EXPECT_EQ(raised, 0);
  leaveFor(6);
  EXPECT_EQ(raised, 1);
}

}  // namespace

namespace {

TEST_F(ExamTest, ALanguageIsNamedForEachLineOfTheCertificate) {
  // The value 3 has no name here and gives empty text rather than an error.
  const std::tuple<protocol::VsrtExamLanguage, bool, std::string> cases[] = {
      {protocol::CHINESE, true, "中文"},
      {protocol::CHINESE, false, "Chinese"},
      {protocol::ENGLISH, true, "英文"},
      {protocol::ENGLISH, false, "英文"},
      {static_cast<protocol::VsrtExamLanguage>(3), true, ""},
  };
  for (const auto& [language, isChineseLine, name] : cases) {
    EXPECT_EQ(VSRTAuthenticationManager::GetLanguageTypeName(language, isChineseLine), name) << language;
  }
}

}  // namespace
