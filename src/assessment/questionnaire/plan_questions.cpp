/*
 * Turns config rows into the questions of the plan questionnaire and sums up what was answered.
 * Load picks the rows for one profession, SetAnswer counts by group, and Analysis makes four texts
 * from the counts and the reading time.
 */
#include "assessment/questionnaire/plan_questions.h"

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "util/json_utils.h"

namespace {

constexpr const char* kUnmeasured = "--";

std::string Accuracy(const PlanAnswers::AnserDate& group) {
  // The division drops the fraction: 2 right out of 3 gives 66%.
  return group.allNum == 0 ? kUnmeasured : Format("{0}%", group.rightNum * 100 / group.allNum);
}

std::string Rating(const PlanAnswers::AnserDate& group) {
  if (group.allNum == 0) return kUnmeasured;
  if (group.rightNum == 0) return "较差";
  return group.rightNum < group.allNum ? "一般" : "较好";
}

}  // namespace

std::vector<PlanQuestion> PlanQuestion::Load(const Json& table, int guideProfession) {
  std::vector<PlanQuestion> questions;
  for (const Json& row : table) {
    // The table's age is one lower than the profession, so rows of age 2 belong to profession 3.
    if (TryGetInt(row, "age") + 1 != guideProfession) continue;
    // An index of "2,1,3" means group 2, first of 3 questions. With fewer than three parts, at()
    // throws.
    const std::vector<std::string> index = Split(TryGetString(row, "index"), ",");
    const auto form = static_cast<Form>(TryGetInt(row, "questionType"));
    // The Text form uses "optionLangage" for its body, so its options come from "answerLangage";
    // the Lettered form has its options in "optionLangage" and no body.
    questions.push_back({
        .group = ParseInt(index.at(0)),
        .position = ParseInt(index.at(1)),
        .groupSize = ParseInt(index.at(2)),
        .form = form,
        .title = TryGetString(row, "indexLanguage"),
        .question = TryGetString(row, "questionLangage"),
        .body = form == Form::Text ? TryGetString(row, "optionLangage") : "",
        .icon = TryGetString(row, "icon"),
        .options = Split(TryGetString(row, form == Form::Lettered ? "optionLangage" : "answerLangage"), ";"),
        .correctAnswer = TryGetInt(row, "correctAnswer"),
        .wordNumber = TryGetInt(row, "wordNumber"),
    });
  }
  return questions;
}

void PlanAnswers::SetAnswer(int group, bool isTrue) {
  ++answers[group].allNum;
  if (isTrue) ++answers[group].rightNum;
}

std::vector<std::string> PlanAnswers::Analysis() const {
  // A group without answers yields zero counts, which become "--".
  const auto of = [this](int group) { return answers.contains(group) ? answers.at(group) : AnserDate(); };
  const bool hasSpeed = textNum > 0 && time > 0;
  // Time is in seconds: 300 read in 90 seconds gives 300 / 1.5 = 200 a minute.
  return {hasSpeed ? Format("{0}字 / 分钟", static_cast<int64_t>(textNum / (time / 60))) : kUnmeasured,
          Accuracy(of(kComprehension)), Rating(of(kHabits)), Rating(of(kAttention))};
}
