#pragma once

#include <string>
#include <vector>

#include "engine/io/json.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class SelfTestNode;
class Text;
class Toggle;
class ToggleGroup;

/// A question's explanation on the answers panel: the right option beside the one the reader chose.
class ResolveItem : public HotFixBaseInheritMono {
 public:
  void Init(const Json& row, int index);
  /// Writes the letter of option `index`; anything but 0 to 3 leaves it as it is.
  void SetAnswer(int index);
  /// An unanswered question is wrong.
  bool CheckResult() const;

 private:
  Ref<Text> questionText, titleText, rightText, chosenText, parseText;

  REFLECTED(ResolveItem)
};

/// A question with its four options, of which the reader taps one.
class QuestionItem : public HotFixBaseInheritMono {
 public:
  void Init(const Json& row, int index);
  void Select(int v);

  /// −1 while unanswered.
  int Selectindex = -1;
  Ref<ResolveItem> resolve;

 private:
  Ref<Text> questionText, titleText;
  std::vector<Ref<Text>> A, B, C, D;
  std::vector<Ref<SceneObject>> Selects;

  REFLECTED(QuestionItem)
};

/// A theme of one language, one of a toggle group.
class ThemeItem : public HotFixBaseInheritMono {
 public:
  void Init(const std::string& str, const Ref<ToggleGroup>& tabGroup);
  std::string Name() const;

  Ref<Toggle> toggle;
  int index = -1;
  Json jsonData;

 private:
  std::vector<Ref<Text>> texts;

  REFLECTED(ThemeItem)
};

/// An earlier test in the history list; a tap asks for its report.
class ReportHistoryItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::HistoryEvaluationBean& bean);
  void Report();

  int reportId = 0;
  Ref<SelfTestNode> node;

 private:
  Ref<Text> usedtime, time, text;

  REFLECTED(ReportHistoryItem)
};

/// "A" to "D" for 0 to 3, and nothing for any other index.
std::string OptionLetter(int index);
/// "第一题" to "第二十题"; empty from the 21st on.
std::string QuestionTitle(int index);
