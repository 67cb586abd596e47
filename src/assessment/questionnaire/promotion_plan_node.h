#pragma once

#include "assessment/questionnaire/plan_questions.h"
#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Image;
class Surface;
class Text;

/// One answer to a question of the plan questionnaire.
class PromotionOptionItem : public HotFixBaseInheritMono {
 public:
  /// `letter` may be empty.
  void Init(const std::string& text, const std::string& letter, Callback<> onPress);
  void Mark(bool isRight);

 private:
  Ref<Text> answer, option;
  Ref<Surface> plate;

  REFLECTED(PromotionOptionItem)
};

/// The short test before a user's first task: a timed passage, questions in three groups, and an analysis.
class PromotionPlanNode : public Node {
 public:
  /// The purchase guide, and then `task`, follow it.
  static void OpenNode(const protocol::TodayTask& task);
  void Init() override;

 private:
  /// A line of the analysis; the first four have a value.
  struct AnalysisRow {
    Ref<SceneObject> row, tick;
    Ref<Text> value;
    REFLECT_RECORD(row, tick, value)
  };

  void Update() override;
  void IntoBtnClick();
  void Skip();
  Routine AskQuestions();
  void ShowQuestion(const PlanQuestion& question);
  void Answer(const PlanQuestion& question, int index, const Ref<PromotionOptionItem>& item);
  void SetTime(const PlanQuestion& passage);
  void SendRequest();
  void OpenAbilityPanle();
  Routine Analyse();
  void Finish();
  void ShowOnly(const Ref<SceneObject>& view);

  /// The view that is showing.
  Ref<SceneObject> current;
  Ref<SceneObject> questionPnl, jumpPanel, assessingPanl, endPanel, btnSkip, passage, puzzle, sliderItem, sliderContent,
      optionRoot;
  std::vector<Ref<SceneObject>> splashs, anims;
  Ref<PromotionOptionItem> optionItem;
  /// A passage's text, or characters that a question asks to tell apart.
  Ref<Text> title, question, content, puzzleText, progressText, timeShow, progress;
  Ref<Image> icon, progressRing;
  std::vector<AnalysisRow> rows;

  protocol::TodayTask todayTask;
  std::vector<PlanQuestion> lists;
  PlanAnswers results;
  Routine asking;
  /// Seconds since the question appeared.
  double elapsed = 0;
  /// False while a question waits for its answer.
  bool isChange = true;
  bool isSkeep = false;

  REFLECTED(PromotionPlanNode)
};
