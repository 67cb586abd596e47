#pragma once

#include <string>
#include <vector>

#include "core/eternal_game_object.h"
#include "engine/io/json.h"

/// Numbered as the protocol's `VsrtExamLanguage` is.
enum class LanguageEnum { Chinese = 1, ChineseOrEnglish };
/// The four parts of a paper, in order.
enum class ExamTypeDimension { TextComprehension = 1, WordsToUnderstand, HearingTest, KnowledgeSynthesisTest };
enum class ExamArticlesType {
  None = -1,
  XianDaiHanYuSanWen = 1,  // modern Chinese prose
  XianDaiHanYuLunShuWen,   // modern Chinese argument
  YingYuShuoMingWen,       // English exposition
  GuDaiHanYuLunShuWen,     // classical Chinese argument
  GuDaiHanYuSanWen,        // classical Chinese prose
  XianDaiHanYuXinWen,      // modern Chinese news
  YingWenXueShuLunTan,     // English academic forum
  GuDaiHanYuJiXuWen,       // classical Chinese narrative
};
enum class ExamSeriesTxtType { None = -1, ExamSeriesTxt1 = 1, ExamSeriesTxt2, ExamSeriesTxt3 };
enum class ExamTopicSeriesType { None = -1, ExamTopicSeries1 = 1, ExamTopicSeries2, ExamTopicSeries3 };
enum class OptionTypes { Single = 1, Multiple, ShortAnswer, Explain, Translate };

/// One question of the exam's bank, in one language.
struct ExampleModel {
  /// A model for each row and each language that it lists. A number that a row lacks reads as -1.
  static std::vector<ExampleModel> ReadBank(const Json& table);

  int id = 0;
  ExampleTypeEnum exampleType{};
  ExamTopicSeriesType examTopicSeriesType{};
  ExamSeriesTxtType examSeriesTxtType{};
  ExamArticlesType examArticlesType{};
  ExamTypeDimension examTypeDimension{};
  LanguageEnum languageEnum{};
  OptionTypes optionTypes{};
  std::string articleLanguage, questionTitleLanguage, optionLanguage, rightAnswer;
  /// Seconds on screen, for the article and for the question.
  std::string articleLanguageTimer, topicSeriesTimer;
  /// "-1" for none.
  std::string soundId, soundTime;
};
