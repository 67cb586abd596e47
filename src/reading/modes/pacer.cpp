#include "reading/modes/pacer.h"

#include <algorithm>

namespace {

constexpr double kShortestPace = 0.001;
constexpr int kLookAhead = 2;

}  // namespace

Pacer::Pacer(Pace newPace, std::vector<TextSpan> pageRows, double finalGrowth)
    : pace(newPace), rows(std::move(pageRows)), finalGrowth(finalGrowth) {
  pace.secondsPerCharacter = std::max(pace.secondsPerCharacter, kShortestPace);
  pace.SFont = std::max(pace.SFont, 1);
  pace.groupSize = std::max(pace.groupSize, 1);
  if (!rows.empty()) Step();
}

void Pacer::Advance(double seconds) {
  if (rows.empty() || pace.mode == ReadType::CLASSICALREADING) return;
  if (pace.mode == ReadType::BILATERALREADING) {
    growth = std::min(finalGrowth, growth + seconds / (pace.secondsPerCharacter * pace.SFont * kBilateralRows));
    isPageRead = growth >= finalGrowth;
    return;
  }
  for (timer += seconds; timer >= StepSeconds(); timer -= StepSeconds()) Step();
}

void Pacer::SetSecondsPerCharacter(double seconds) {
  // Scaled, so that time gathered at a slow pace does not become a burst of steps at a fast one.
  seconds = std::max(seconds, kShortestPace);
  timer *= seconds / pace.secondsPerCharacter;
  pace.secondsPerCharacter = seconds;
}

double Pacer::StepSeconds() const {
  switch (pace.mode) {
    case ReadType::WINDOWREADING: return pace.secondsPerCharacter * std::max(1, pace.SFont / pace.groupSize);
    case ReadType::LINEREADING:
    case ReadType::HALFREADING: return pace.secondsPerCharacter * pace.SFont;
    default: return pace.secondsPerCharacter;
  }
}

int Pacer::LookAheadEnd() const {
  int wanted = CharactersAfterFocus() > kLookAhead ? kLookAhead : 1, end = focus.end;
  for (int row = lastRow; row < RowCount() && wanted > 0; ++row) {
    const int from = std::max(end, rows[row].start);
    end = std::min(from + wanted, rows[row].end);
    wanted -= end - from;
  }
  return end;
}

double Pacer::Cover() const {
  return isPageRead ? 0 : std::max(0.0, 1 - (blockSteps + timer / StepSeconds()) / BlockCharacters());
}

void Pacer::Step() {
  ++stepCount;
  switch (pace.mode) {
    case ReadType::RHYTHMICREADING: return TypeText();
    case ReadType::WINDOWREADING: return ReadTextConten();
    case ReadType::LINEREADING:
    case ReadType::HALFREADING: return ReadLineNumberReader();
    case ReadType::CHARACTERSREADING: return SettingOnTextString();
    default: return FocusRows(RowCount());
  }
}

void Pacer::TypeText() {
  if (Pregress == RowCount()) return;
  const TextSpan row = rows[Pregress];
  firstRow = lastRow = Pregress;
  focus = {row.start + currentPos, row.start + currentPos + 1};
  if (++currentPos >= row.Length()) {
    currentPos = 0;
    ++Pregress;
  }
  isPageRead = CharactersAfterFocus() <= 1;
}

void Pacer::ReadTextConten() {
  isPageRead = Pregress == RowCount();
  if (isPageRead) return;
  const TextSpan row = rows[Pregress];
  const int share = (row.Length() + pace.groupSize - 1) / pace.groupSize;
  const int start = row.start + currentPos;
  firstRow = lastRow = Pregress;
  focus = {start, share < 2 ? row.end : std::min(start + share, row.end)};
  currentPos = focus.end - row.start;
  if (focus.end < row.end) return;
  currentPos = 0;
  ++Pregress;
}

void Pacer::ReadLineNumberReader() {
  isPageRead = Pregress == RowCount();
  if (!isPageRead) FocusRows(1);
}

void Pacer::SettingOnTextString() {
  if (Pregress == 0) return FocusRows(pace.groupSize);
  // A block is uncovered a character a step; one step then ends it, and the next block takes a step a row to load.
  const int loadingSteps = std::min(pace.groupSize, RowCount() - Pregress);
  if (isPageRead || ++blockSteps <= BlockCharacters() + loadingSteps) return;
  isPageRead = Pregress == RowCount();
  if (isPageRead) return;
  blockSteps = 0;
  FocusRows(pace.groupSize);
}

void Pacer::FocusRows(int count) {
  firstRow = Pregress;
  Pregress = std::min(Pregress + count, RowCount());
  lastRow = Pregress - 1;
  focus = {rows[firstRow].start, rows[lastRow].end};
}

int Pacer::CharactersAfterFocus() const {
  int count = 0;
  for (int row = lastRow; row < RowCount(); ++row) count += rows[row].end - std::max(rows[row].start, focus.end);
  return count;
}
