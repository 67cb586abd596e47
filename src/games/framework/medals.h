#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "games/framework/game_manager.h"
#include "net/tables/play_rules.h"

namespace Games {

class AnswerStreak;
class Pace;
class RoundSequence;

/// The medal progress of one play. Whatever is said about a rule that this play does not count is dropped.
class MedalTasks {
 public:
  /// The rule's "AchievementTerm", if this play counts the rule.
  static std::optional<float> Term(GameMedalRule rule);
  /// Whether the rule is counted and `value` is no more than its term: for "answered within so many seconds".
  static bool IsWithinTerm(GameMedalRule rule, float value) { return Term(rule) && value <= *Term(rule); }

  /// The server adds each play's count to the medal's progress. The first word on a medal holds.
  void Count(GameMedalRule rule, int count);
  void Flag(GameMedalRule rule, bool isMet) { Count(rule, isMet ? 1 : 0); }
  void AtLeast(GameMedalRule rule, float value) { Flag(rule, Term(rule) && value >= *Term(rule)); }
  void AtMost(GameMedalRule rule, float value) { Flag(rule, IsWithinTerm(rule, value)); }
  /// The rules that games share: the score (rule 1002), the best streak (1003), a play without a mistake (1013) and
  /// the pace of the rounds (1018). After the game's own, which come first.
  void CountShared(float score, const RoundSequence& rounds);
  /// Then what every medal obeys, as the server holds it: no count above what the play's rounds allow
  /// (`PlayRules::Most`). A play without a right answer, or a point, moves none on; a round left unanswered is a wrong
  /// one and a slow one, whatever the game counted for it.
  void HoldTo(const protocol::RequestGameSettle_C2S& play, const PlayRules::Grade& grade);
  /// Whether the play counts as practice, as the server counts plays: only one in which the child touched the board,
  /// and skipped no round. Rounds that run out untouched are no practice, even where the game counts them wrong.
  static bool IsPractice(const RoundSequence& rounds);

  const std::vector<protocol::MedalCurrentTask>& Tasks() const { return tasks; }

 private:
  std::vector<protocol::MedalCurrentTask> tasks;
  /// Each task's rule and term.
  std::vector<std::pair<GameMedalRule, float>> rules;
};

/// The seconds that answers took, for a medal of pace.
class Pace {
 public:
  void Add(float seconds, int answers = 1) {
    total += seconds;
    count += answers;
  }
  int Count() const { return count; }
  std::optional<float> Mean() const {
    return count > 0 ? std::optional(total / static_cast<float>(count)) : std::nullopt;
  }
  /// The mean is within the rule's term.
  bool IsWithin(GameMedalRule rule) const { return Mean() && MedalTasks::IsWithinTerm(rule, *Mean()); }

 private:
  float total = 0;
  int count = 0;
};

/// The right answers in a row, and the longest such run of the play.
class AnswerStreak {
 public:
  void Right(int answers = 1) { best = std::max(best, current += answers); }
  void Wrong() { current = 0; }
  int Current() const { return current; }
  int Best() const { return best; }

 private:
  int current = 0, best = 0;
};

}  // namespace Games
