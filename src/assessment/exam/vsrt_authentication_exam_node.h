#pragma once

#include "assessment/exam/example_model.h"
#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Button;
class Image;
class QuestionContent;
class ScrollView;
class SubmitTips;
class Text;
class ExamSubContentItem;

namespace UGUIExtend {
class Timer;
}

/// The introduction of a part, which counts down by itself.
class CutToListeningTest : public HotFixBaseInheritMono {
 public:
  void OPenCutToListeningPanl();
  void IntoBtnClick();

 private:
  void OnCreate() override;

  Ref<Button> intoBtn;
  Ref<UGUIExtend::Timer> timer;
  Ref<Text> discribe, title;
  /// One a part, in the parts' order.
  std::vector<Ref<SceneObject>> icons;

  REFLECTED(CutToListeningTest)
};

/// An article on screen for its time, with two side lines that grow down it as the time goes.
class BilateralArticleContent : public HotFixBaseInheritMono {
 public:
  void InitArticle(const std::string& article, float time, const Ref<ExamSubContentItem>& container);
  void EndTimer();

 private:
  void OnCreate() override;
  void Update() override;

  Ref<Button> clearTimeBtn;
  Ref<Text> articleText;
  Ref<Image> lineLeft, lineRight;
  Ref<ScrollView> scroll;
  Ref<UGUIExtend::Timer> timer;
  Ref<ExamSubContentItem> examSubContentItem;
  bool isEnding = false;

  REFLECTED(BilateralArticleContent)
};

/// One article of a part, or the knowledge part's page: the article view first where there is one, then its questions.
class ExamSubContentItem : public HotFixBaseInheritMono {
 public:
  void InitList(const std::vector<ExampleModel>& exampleModels, ExamTypeDimension dimension);
  void ShowOrNotArticleContent(bool isShowArticle);
  void GetInitTime();

  ExamArticlesType examArticlesType = ExamArticlesType::None;

 private:
  void InitShowHide();

  Ref<BilateralArticleContent> bilateralArticleContent;
  Ref<QuestionContent> questionContent;
  ExampleModel curExampleModel;
  ExamTypeDimension examTypeDimension{};
  bool hasArticle = false;

  REFLECTED(ExamSubContentItem)
};

/// A part of the paper: its progress marks and its articles.
class ExamContentItem : public HotFixBaseInheritMono {
 public:
  /// Builds the part the first time it shows.
  void Build();
  void RefreshExamModel();

  ExamTypeDimension examTypeDimension = ExamTypeDimension::TextComprehension;

 private:
  void InitProgress();
  void InitDatas();
  std::vector<ExampleModel> GetExampleModelDatas(ExamArticlesType article) const;
  void RefreshProgress();

  Ref<Text> examTypeDimensionTitle;
  Ref<SceneObject> progressPfb, progressParent, contentParent;
  Ref<ExamSubContentItem> examSubContentItemPfb;
  std::vector<Ref<SceneObject>> toggles;
  std::vector<Ref<ExamSubContentItem>> examSubContentItems;
  Ref<ExamSubContentItem> curExamSubContentItems;
  bool isBuilt = false;

  REFLECTED(ExamContentItem)
};

/// The paper of the certification exam: four parts in order, each introduced, each page with its own time, and
/// its answers reported page by page. Leaving the app for too long ends it.
class VSRTAuthenticationExamNode : public Node {
 public:
  void Open() override;
  void InitRefreshTopic();
  Ref<ExamContentItem> GetExamContent(ExamTypeDimension type) const;
  void ReportUserVsrtExamAnswerC2S(const std::vector<protocol::VsrtExamAnswer>& answer,
                                   const std::string& userAnswerTime, bool isLast);
  void UpdateExamStatus(bool isChange);
  void ExamFinishRefresh(bool isFinish);
  /// Shows the next part's introduction, or the next article's page.
  void MoveOn();

  Ref<CutToListeningTest> cutToListeningTest;
  Ref<SubmitTips> submitTips;

 private:
  void OnCreate() override;
  void BackHome();
  void PhysicClose() override;

  std::vector<Ref<ExamContentItem>> examContentItems;
  Ref<SceneObject> finishExamTips;
  Ref<Button> finishExamConfirmBtn;
  Ref<ExamContentItem> currExamContentItem;

  REFLECTED(VSRTAuthenticationExamNode)
};
