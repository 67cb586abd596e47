/*
 * Keeps the books of a play, round by round. Each round goes through Start, then its answers,
 * FindEnd until that gives an end, and Finish; HasNext and Advance then lead to the next. Start
 * clears the round's own counters, while the totals, the streak and the pace run on through the
 * play.
 */
#include "games/framework/round_sequence.h"

#include <cmath>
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
    // The row stays on the last one while count and index grow together: after 3 rows the repeat
    // has index 3 of 4 rounds.
    ++roundCount;
  }
  ++index;
}

void RoundSequence::Start() {
  isRunning = true;
  isTimeOver = isSkipped = false;
  roundMistakes = roundRights = roundSteps = 0;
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
  // A round that the game itself declares over still ends as Mistakes if it had a single wrong
  // answer.
  if (isRoundOver) return roundMistakes > 0 ? RoundEnd::Mistakes : RoundEnd::Answered;
  return {};
}

void RoundSequence::Finish(RoundEnd end, float seconds) {
  lastEnd = end;
  // The round's flag is cleared, but the play remembers for good that something was skipped.
  wasSkipped |= std::exchange(isSkipped, false);
  isRunning = false;
  pace.Add(seconds);
  protocol::PlayedRound& round = played.emplace_back();
  round.set_rightanswers(roundRights);
  round.set_wronganswers(roundMistakes);
  round.set_milliseconds(static_cast<int>(std::lround(seconds * 1000)));
  if (roundSteps > 0) round.set_steps(roundSteps);
  constexpr protocol::PlayedRoundEnd kEnds[] = {protocol::ROUND_ANSWERED, protocol::ROUND_MISTAKES,
                                                protocol::ROUND_SKIPPED, protocol::ROUND_CLOCK};
  // Indexed by the enum's value, so the table must keep the order of RoundEnd: Skipped is 2 and
  // picks the third entry.
  round.set_end(kEnds[static_cast<int>(end)]);
}

}  // namespace Games
