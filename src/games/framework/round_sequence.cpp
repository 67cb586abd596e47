#include "games/framework/round_sequence.h"

#include <utility>

namespace Games {

bool RoundSequence::HasNext() const {
  if (isLevelOver || rows == 0) return false;
  return row + 1 < rows || repeatsLast;
}

void RoundSequence::Advance() {
  if (row + 1 < rows) {
    ++row;
  } else {
    ++roundCount;
  }
  ++index;
}

void RoundSequence::Start() {
  isRunning = true;
  isTimeOver = isSkipped = false;
  roundMistakes = roundRights = 0;
}

void RoundSequence::Right(int answers) {
  streak.Right(answers);
  rightAnswers += answers;
  roundRights += answers;
}

void RoundSequence::Wrong(int answers) {
  incorrectTime += answers;
  roundMistakes += answers;
  streak.Wrong();
}

std::optional<RoundEnd> RoundSequence::FindEnd(bool isRoundOver) const {
  if (IsIncorrectTimeUp()) return RoundEnd::Mistakes;
  if (isSkipped) return RoundEnd::Skipped;
  if (isTimeOver) return RoundEnd::Clock;
  if (isRoundOver) return roundMistakes > 0 ? RoundEnd::Mistakes : RoundEnd::Answered;
  return {};
}

void RoundSequence::Finish(RoundEnd end, float seconds) {
  lastEnd = end;
  wasSkipped |= std::exchange(isSkipped, false);
  isRunning = false;
  if (end == RoundEnd::Answered && roundRights > 0) pace.Add(seconds);
}

}  // namespace Games
