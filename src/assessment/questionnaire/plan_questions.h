#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/io/json.h"

/// One row of "NewQuestionConfig". The texts are text ids, or plain.
struct PlanQuestion {
  enum class Form { Icon, Text, Lettered };

  /// The rows for that `GuideProfession`, in the table's order.
  static std::vector<PlanQuestion> Load(const Json& table, int guideProfession);
  /// It is timed instead of answered.
  bool IsPassage() const { return form == Form::Text && options.size() == 1; }

  int group = 0, position = 0, groupSize = 0;
  Form form = Form::Icon;
  std::string title, question, body, icon;
  std::vector<std::string> options;
  int correctAnswer = 0;
  int wordNumber = 0;
};

/// What the plan questionnaire has measured.
struct PlanAnswers {
  struct AnserDate {
    int rightNum = 0, allNum = 0;
  };

  static constexpr int kComprehension = 1, kAttention = 2, kHabits = 3;

  void SetAnswer(int group, bool isTrue);
  /// Speed, accuracy, habits and attention, as the analysis shows them; "--" for what was not measured.
  std::vector<std::string> Analysis() const;

  std::map<int, AnserDate> answers;
  int textNum = 0;
  /// Seconds spent on the passage.
  double time = 0;
};
