#pragma once

#include "assessment/exam/example_model.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Button;
class CanvasGroup;
class CommonAnimationNew;
class SequenceAnimation;
class InputField;
class LayoutElement;
class QuestionContent;
class Toggle;
class Text;
class VSRTAuthenticationExamNode;

namespace UGUIExtend {
class Timer;
}

/// One question of a page. The five kinds share the number, the title and the way an answer reaches the sheet.
class ExamItem : public HotFixBaseInheritMono {
 public:
  virtual void InitData(int num, const ExampleModel& model, const Ref<QuestionContent>& page);

 protected:
  void Record(std::optional<std::string> answer);

  OptionalRef<Text> questionNum, questionTitle;
  ExampleModel exampleModel;
  Ref<QuestionContent> questionContent;

  REFLECTED(ExamItem)
};

/// A choice of one option, or of several: the answer is the options' letters, the names of their objects.
class SingleItem : public ExamItem {
 public:
  void InitData(int num, const ExampleModel& model, const Ref<QuestionContent>& page) override;
  void SetDefault();

 protected:
  void OnDisable() override { SetDefault(); }
  virtual void OnOptionChanged();

  Ref<SceneObject> title2Obj;
  Ref<Text> questionTitle2;
  std::vector<Ref<Text>> answerTitle;
  std::vector<Ref<Toggle>> answerTabs;

  REFLECTED(SingleItem)
};

class MultipleItem : public SingleItem {
 public:
  /// "C;A;" becomes "A;C".
  static std::string SortAnswer(const std::string& str);

 private:
  void OnOptionChanged() override;

  std::string recordAnswer;

  REFLECTED(MultipleItem)
};

/// A question answered in words: a short answer, the meaning of a classical word, or a translation.
class ShortAnswerItem : public ExamItem {
 public:
  void InitData(int num, const ExampleModel& model, const Ref<QuestionContent>& page) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnEndEdit(const std::string& text);

  Ref<InputField> answerInput;
  OptionalRef<Text> questionTopic;

  REFLECTED(ShortAnswerItem)
};

class ExplainItem : public ShortAnswerItem {
  REFLECTED(ExplainItem)
};

class TranslateItem : public ShortAnswerItem {
  REFLECTED(TranslateItem)
};

/// Asks before a page goes with questions left open.
class SubmitTips : public HotFixBaseInheritMono {
 public:
  void OpenTip(const Ref<QuestionContent>& page);
  void ConfirmSubmitBtnClick();
  void ExamFinishRefresh(bool isFinishExam);

 private:
  void OnCreate() override;

  Ref<Button> confirmSubmitBtn, cancelBtn;
  Ref<QuestionContent> questionContent;
  bool isFinishExam = false;

  REFLECTED(SubmitTips)
};

/// The questions of one article, or of the knowledge part: the answer sheet, the page's countdown and, in the
/// listening part, the recording that comes first.
class QuestionContent : public HotFixBaseInheritMono {
 public:
  void InitTopicData(const std::vector<ExampleModel>& exampleModels, const Ref<VSRTAuthenticationExamNode>& node);
  /// The first time the page shows.
  void StartPage();
  void RecordVsrtExamAnswer(const protocol::VsrtExamAnswer& answer);
  bool IsUnFinishAnswer() const;
  void SubmitBtnClick();
  void ReportAndRefresh();
  /// The seconds spent on the page, as the report gives them.
  std::string CalculateTime() const;
  void ExamFinishRefresh(bool isFinish);

 private:
  void OnCreate() override;
  void OnDisable() override;
  void EndTimer();
  void SetTopTipsTxt();
  void SetHeringTestStatus();
  void RevealQuestions();
  std::string MusicUrl() const;
  int FinishAnswerCount() const;
  void InitAnswerList();

  Ref<Button> clearTimeBtn, submitBtn;
  Ref<Text> topTipsTxt, numTxt;
  Ref<SceneObject> hearingContent, topicContent, offAudioObj, parent;
  /// The questions' entrance, once a recording has been heard; and the speaker that plays while it is.
  Ref<CommonAnimationNew> topicAnim;
  Ref<SequenceAnimation> onAudioAnim;
  Ref<UGUIExtend::Timer> timer;
  Ref<CanvasGroup> topicCanvasGroup;
  Ref<ExamItem> singleItem, multipleItem, shortAnswerItem, explainItem, translateItem;

  Ref<VSRTAuthenticationExamNode> baseNode;
  std::vector<ExampleModel> curExampleModels;
  std::vector<protocol::VsrtExamAnswer> vsrtExamAnswers;
  bool isHearingTest = false;
  bool isStarted = false;
  bool isFinishExam = false;
  float defaultTopicTime = 0;
  int count = 0;

  REFLECTED(QuestionContent)
};
