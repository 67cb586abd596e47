#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "games/framework/medals.h"

namespace Games {

/// Why a round ended: all its answers were right, or one was wrong or the hearts ran out, or it was skipped, or its
/// clock ran out. Only a round answered without a mistake pays its time bonus.
enum class RoundEnd { Answered, Mistakes, Skipped, Clock };

/// Where a play stands among its rounds, what its answers have counted, and how a round ends. It knows no scene: the
/// base plays the stages around it.
class RoundSequence {
 public:
  /// A level of `rows` round rows, of which the last repeats while there is time if `repeatsLast`; after
  /// `allowedMistakes` (none if 0) the next wrong answer ends the play.
  RoundSequence(size_t rows = 0, int allowedMistakes = 0, bool repeatsLast = false)
      : rows(rows), roundCount(static_cast<int>(rows)), allowedMistakes(allowedMistakes), repeatsLast(repeatsLast) {}

  bool IsEmpty() const { return rows == 0; }
  /// The row of the running round.
  size_t Row() const { return row; }
  int Index() const { return index; }
  /// The rounds so far and to come: it grows as the last row repeats.
  int Count() const { return roundCount; }
  bool IsRunning() const { return isRunning; }
  /// The wrong answers of the play.
  int IncorrectTime() const { return incorrectTime; }
  /// The right answers of the play.
  int RightAnswers() const { return rightAnswers; }
  /// The hearts were gone, and there was one more wrong answer.
  bool IsIncorrectTimeUp() const { return allowedMistakes > 0 && incorrectTime > allowedMistakes; }
  /// The right answers since the last wrong one, and the longest such run in this play.
  const AnswerStreak& Streak() const { return streak; }
  /// The seconds of every round, answered or not: a pace is the mean over all of them. Whether each round was
  /// answered is the medals' rule (`MedalTasks::HoldTo`).
  const Pace& RoundPace() const { return pace; }
  /// What each round did, as the settle tells the server.
  const std::vector<protocol::PlayedRound>& Played() const { return played; }
  /// How the last round ended: from its end on.
  RoundEnd LastEnd() const { return lastEnd; }
  /// Some round of the play was skipped.
  bool WasSkipped() const { return wasSkipped; }
  /// The child pressed the board while a round ran: rounds that ran out untouched may count as mistakes, but no more.
  bool WasTouched() const { return wasTouched; }
  void Touch() { wasTouched = true; }

  /// Whether another round follows the one that has ended.
  bool HasNext() const;
  /// To the next round: the next row, or the last again.
  void Advance();
  /// The round begins to count answers.
  void Start();
  void Right(int answers = 1);
  void Wrong(int answers = 1);
  /// A step of a round that takes several to answer, which a medal of steps' pace counts.
  void Step() { ++roundSteps; }
  void Skip() { isSkipped = true; }
  void TimeOut() { isTimeOver = true; }
  bool IsTimeOver() const { return isTimeOver; }
  /// The hearts running out comes first, then a skip, the clock, and the game's own end of the round.
  std::optional<RoundEnd> FindEnd(bool isRoundOver) const;
  /// The round stops counting, after `seconds`, which add to the pace.
  void Finish(RoundEnd end, float seconds);
  /// No round follows this one.
  void EndLevel() { isLevelOver = true; }

 private:
  size_t rows, row = 0;
  int roundCount, allowedMistakes;
  bool repeatsLast;
  int index = 0, incorrectTime = 0, rightAnswers = 0, roundMistakes = 0, roundRights = 0, roundSteps = 0;
  AnswerStreak streak;
  Pace pace;
  std::vector<protocol::PlayedRound> played;
  RoundEnd lastEnd = RoundEnd::Answered;
  bool isRunning = false, isLevelOver = false, isTimeOver = false, isSkipped = false, wasSkipped = false,
       wasTouched = false;
};

}  // namespace Games
