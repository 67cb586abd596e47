#pragma once

#include <optional>
#include <vector>

#include "assessment/selftest/self_test_items.h"
#include "core/screens/node.h"
#include "engine/io/json.h"

class BrokenLineImage;
class Button;
class Image;
class ScrollView;
class Text;
class Toggle;
class ToggleGroup;

/// The monthly reading self-test: a theme, a timed article, its questions, the answers, and the server's report of
/// where the reader stands, with the earlier tests and a picture to share.
class SelfTestNode : public Node {
 public:
  void Init() override;
  void Open() override;
  /// Asks for the report of an earlier test.
  void Report(int report);

 private:
  /// A report's texts and its four recommendations.
  struct ReportView {
    Ref<Text> title, time, speed, right;
    std::vector<Ref<Image>> icons;
    std::vector<Ref<Text>> names;
    REFLECT_RECORD(title, time, speed, right, icons, names)
  };
  /// A curve with the marker of a share on it.
  struct CurveView {
    Ref<BrokenLineImage> curve;
    Ref<SceneObject> tips;
    Ref<Text> tipsText, encouragement;
    REFLECT_RECORD(curve, tips, tipsText, encouragement)
  };

  // The test.
  void Send();
  void CreateQuestion(const protocol::Msg_S2C& message);
  /// Shows how many of this month's tests are left, and greys the button once none is.
  void ShowTestsLeft(int count);
  void SetSelfTestContent(const protocol::Msg_S2C& message);
  void Select();
  void StartTest();
  void EndReading();
  /// The back key on the reading page: asks before the test is given up.
  void AskToLeave();
  void LeaveTest();
  void Submit();
  void SubmitAnswer();
  void TapEnglish();
  Routine CountSeconds();
  void ReflushSlider(int index);
  void Reset();
  void MakeThemes(const std::vector<Json>& rows);

  // The report, the history and the share picture.
  void ReportSelf(const protocol::Msg_S2C& message);
  void SendOwnReport();
  void OwnReportFailed();
  void ReportHistory();
  void CreateHistoryItem(const protocol::Msg_S2C& message);
  void ShowReport();
  /// Back to the home, from the report and the test's pages under it.
  void CloseReport();
  void ShareBtnClick();
  void OpenExam();
  void FillReport(const ReportView& view, const protocol::EvaluationInfo& info,
                  const protocol::ReportEvaluationSelfTest_S2C& report);
  void PlaceMarker(const CurveView& view, double share);
  /// The share picture: this test's report as the report shows it, on a card of its own.
  void FillSharePicture(const protocol::ReportEvaluationSelfTest_S2C& report);
  Routine Share();

  // The test's views.
  Ref<Button> SelectBtn;
  Ref<Text> SelectBtnText, nickname, language, Content, time;
  /// The history and the next test, which a running test's reading and questions leave out.
  Ref<SceneObject> homeFooter;
  Ref<SceneObject> NowQuestion, nowQuestionRoot, Settings, EnglishTog, EnglishMask, AnswerPanl, article, question,
      ReslovePanl, questionRoot, resolveRoot;
  Ref<Toggle> ChineseTog;
  Ref<ToggleGroup> chineseGroup, englishGroup;
  Ref<ThemeItem> themePrefab;
  Ref<QuestionItem> questionPrefab;
  Ref<ResolveItem> resolvePrefab;
  Ref<ScrollView> scroll;
  std::vector<Ref<ScrollView>> scrolls;
  std::vector<Ref<SceneObject>> commonAnimations;
  std::vector<Ref<Image>> avatars;

  // The report's views.
  Ref<SceneObject> ReportPanl, LastTest, ShowLastTest, History, NoHaveHistory, HistoryRoot, historyTest, sharePanel,
      shareCard;
  Ref<Text> thisTestSurpass, lastTestSurpass, historyTestSurpass, historyTestsurpass, shareTitle, shareMin, shareSpeed,
      shareReadtext;
  Ref<ReportHistoryItem> ReportHistoryItemPre;
  ReportView thisTest, lastTest, historyReport;
  CurveView beyond, shareBeyond;

  std::vector<Json> userData;
  int evaluationNum = 0;
  std::vector<Ref<ThemeItem>> chineseItems, englishItems;
  std::string themeText;
  Json cureenTest, contentJson;
  std::vector<Ref<QuestionItem>> questionItems;
  int second = 0;
  Routine enumerator;
  /// The next report answers the reader's own submission.
  bool isSelf = false;
  /// The reader's own report until the server has kept it: a failed one is sent again, with the same answers.
  std::optional<protocol::ReportEvaluationSelfTest_C2S> ownReport;
  /// The reader's own last report, which the share picture shows.
  std::optional<protocol::ReportEvaluationSelfTest_S2C> shownReport;
  /// The reader asked to see the report before it came.
  bool isReportAwaited = false;

  REFLECTED(SelfTestNode)
};
