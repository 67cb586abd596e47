/*
 * Turns the rows of an exam table into a flat bank of questions. A row is read once and then
 * stored once for each language it lists, so one question id can occur several times in the bank,
 * told apart by `languageEnum`.
 */
#include "assessment/exam/example_model.h"

#include "core/assets/multilingual_manager.h"
#include "engine/text/strings.h"
#include "util/json_utils.h"

namespace {

ExampleModel ReadQuestion(const Json& row) {
  // A missing number becomes -1, in the enum fields as well, so those can hold a value outside
  // their named ones.
  const auto number = [&](const char* key) { return TryGetInt(row, key, -1); };
  // These columns hold text ids and are translated here; the timers and sound fields below are
  // taken as written.
  const auto text = [&](const char* key) { return Tr(TryGetString(row, key)); };
  return {.id = number("QuestionID"),
          .exampleType = ExampleTypeEnum{number("Example")},
          .examTopicSeriesType = ExamTopicSeriesType{number("TopicId")},
          .examSeriesTxtType = ExamSeriesTxtType{number("TxtId")},
          .examArticlesType = ExamArticlesType{number("TitleId")},
          .examTypeDimension = ExamTypeDimension{number("SubjectId")},
          .optionTypes = OptionTypes{number("Rubric")},
          .articleLanguage = text("TxtLanguage"),
          .questionTitleLanguage = text("QuestionLanguage"),
          .optionLanguage = text("OptionLanguage"),
          .rightAnswer = text("Answer"),
          .articleLanguageTimer = TryGetString(row, "TxtScreenTime"),
          .topicSeriesTimer = TryGetString(row, "QuestionScreenTime"),
          .soundId = TryGetString(row, "SoundId"),
          .soundTime = TryGetString(row, "SoundTime")};
}

}  // namespace

std::vector<ExampleModel> ExampleModel::ReadBank(const Json& table) {
  std::vector<ExampleModel> bank;
  for (const Json& row : table) {
    ExampleModel question = ReadQuestion(row);
    // The table counts languages from 0 and the enum from 1: "0;1" stores two copies, with 1 and
    // 2. An entry that is no number is skipped, so a row without a valid one adds nothing.
    for (const std::string& entry : Split(TryGetString(row, "Language"), ";")) {
      const auto language = TryParseInt(entry);
      if (!language) continue;
      question.languageEnum = LanguageEnum{*language + 1};
      bank.push_back(question);
    }
  }
  return bank;
}
