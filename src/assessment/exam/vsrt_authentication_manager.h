#pragma once

#include <deque>
#include <map>

#include "assessment/exam/example_model.h"
#include "net/protocol/protocol.h"

/// An article of a part, with its questions by text series and topic series.
struct VSRTArticleDate {
  ExamArticlesType article{};
  std::map<ExamSeriesTxtType, std::map<ExamTopicSeriesType, std::vector<ExampleModel>>> Dc;
};

/// The certification exam's question bank, and how far the running paper has come. Every count, draw and list is of
/// the current question set and language.
class VSRTAuthenticationManager : public HotFixBaseInheritMono {
 public:
  static Ref<VSRTAuthenticationManager> Instance();
  /// For a certificate's Chinese or English line.
  static std::string GetLanguageTypeName(protocol::VsrtExamLanguage vsrtExamLanguage, bool isTransChinese);

  /// Call it once the texts are loaded.
  void Init();
  /// Goes back to the start, for a new paper.
  void RebackDefault();
  /// Moves on to the next article or part; after the last it raises `ID::VSRTExamFinish`.
  void CalculateNextType();

  /// A part's articles, in the bank's order.
  std::vector<VSRTArticleDate> GetArticleType(ExamTypeDimension dimension) const;
  /// How many articles the current part has.
  int GetDimensionCount() const;
  /// How many parts there are.
  int GetExamTypeDimensionWithLanguage() const;
  /// The general questions, which belong to no article.
  std::vector<ExampleModel> KonwladgeTestExampleModelList() const;
  /// An article's questions on this paper: the words part keeps the text series that the paper began with, the other
  /// parts take the one drawn for the article.
  std::vector<ExampleModel> QuestionsOf(ExamTypeDimension dimension, ExamArticlesType article) const;
  /// Sends a page's answers. Pages go one at a time and in order; one that is lost on the way is sent again until the
  /// server has it, even after the paper has closed.
  void ReportAnswers(const protocol::ReportUserVsrtExamAnswer_C2S& report);

  std::vector<ExampleModel> subLibrarysDic;
  ExampleTypeEnum curExampleEnum = ExampleTypeEnum::Example;
  LanguageEnum curLanguageEnum = LanguageEnum::Chinese;
  ExamTypeDimension curDimensionEnum = ExamTypeDimension::TextComprehension;
  ExamArticlesType curArticlesEnum = ExamArticlesType::XianDaiHanYuSanWen;
  ExamSeriesTxtType curSeriesTxtEnum = ExamSeriesTxtType::ExamSeriesTxt1;
  ExamTopicSeriesType curTopicSeriesEnum = ExamTopicSeriesType::ExamTopicSeries1;
  /// The article's place in its part, from 0.
  int articleIndex = 0;
  /// How often this part's introduction has been shown.
  int openCutToNum = 0;
  /// The id that the server gave this sitting.
  int64_t serverUseId = 0;
  bool isExaming = false;
  /// From the moment a sign-up goes to the pay window until it succeeds.
  bool isVSRTPay = false;
  /// The user is typing, so the next loss of focus is the keyboard's doing.
  bool isEidt = false;

 private:
  void OnCreate() override;
  void OnApplicationFocus(bool hasFocus);
  void AnalyseJson();
  void SetExamSEriesTxtTypeEnum();
  /// With `isUnNeedRandom`, for the text series that the paper began with.
  void SetExamTopicSeriesTypeEnum(bool isUnNeedRandom);
  bool IsInUse(const ExampleModel& question) const;
  VSRTArticleDate CurrentArticle() const;
  void SendNextReport();
  void OnReportAnswered();
  void OnReportFailed();

  ExamSeriesTxtType saveUseSeriesTxtEnum = ExamSeriesTxtType::ExamSeriesTxt1;
  std::optional<double> loseFocusTime;
  std::deque<protocol::ReportUserVsrtExamAnswer_C2S> unsentReports;
  bool isReportOnItsWay = false;

  REFLECTED(VSRTAuthenticationManager)
};
