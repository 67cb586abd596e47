/*
 * Moves a focus through a page's rows at a given time per character. The constructor sets the
 * first focus; Advance then gathers time and calls Step whenever the focus has had its share,
 * until no text is left and the page counts as read. Step picks the movement by mode, and Pregress
 * and currentPos hold where the next one begins.
 */
#include "reading/modes/pacer.h"

#include <algorithm>

#include "reading/characters.h"

namespace {

// Keeps the pace above zero, as SetSecondsPerCharacter divides by it.
constexpr double kShortestPace = 0.001;
constexpr int kLookAhead = 2;

}  // namespace

Pacer::Pacer(Pace newPace, std::u16string_view text, std::vector<TextSpan> pageRows, double finalGrowth)
    : pace(newPace), rows(std::move(pageRows)), finalGrowth(finalGrowth) {
  pace.secondsPerCharacter = std::max(pace.secondsPerCharacter, kShortestPace);
  pace.SFont = std::max(pace.SFont, 1);
  pace.groupSize = std::max(pace.groupSize, 1);
  shownBefore.reserve(text.size() + 1);
  // A running total, which needs its first entry to be there already. Units that take no time
  // repeat the total: "a b" adds 1, 1 and 2.
  for (const char16_t unit : text) shownBefore.push_back(shownBefore.back() + (TakesTime(unit) ? 1 : 0));
  if (!rows.empty()) Step();
}

void Pacer::Advance(double seconds) {
  if (rows.empty() || isPageRead || pace.mode == ReadType::CLASSICALREADING) return;
  timer += seconds;
  secondsPaced += seconds;
  // A long frame can take several steps. Time and characters are booked for the old focus before
  // Step replaces it. At 0.5 seconds a character, a focus of two lasts 1 second, so a timer at 1.2
  // carries 0.2 over. A focus of blanks lasts no time and is passed at once.
  while (timer >= StepSeconds()) {
    timer -= StepSeconds();
    charactersBeforeFocus += Shown(focus);
    if (Step()) continue;
    // What is left of the frame belongs to the wait for the next page.
    isPageRead = true;
    secondsPaced -= timer;
    timer = 0;
    return;
  }
}

void Pacer::SetSecondsPerCharacter(double seconds) {
  // Scaled, so that time gathered at a slow pace does not become a burst of steps at a fast one.
  seconds = std::max(seconds, kShortestPace);
  timer *= seconds / pace.secondsPerCharacter;
  pace.secondsPerCharacter = seconds;
}

double Pacer::StepSeconds() const { return pace.secondsPerCharacter * Shown(focus); }

double Pacer::ShareOfStep() const {
  const double seconds = StepSeconds();
  return seconds > 0 ? std::min(1.0, timer / seconds) : 1;
}

// Once the page is read, Advance has already added the last focus, so adding its share would count
// it twice.
double Pacer::CharactersRead() const { return charactersBeforeFocus + (isPageRead ? 0 : Shown(focus) * ShareOfStep()); }

int Pacer::LookAheadEnd() const {
  int wanted = CharactersAfterFocus() > kLookAhead ? kLookAhead : 1, end = focus.end;
  for (int row = lastRow; row < RowCount() && wanted > 0; ++row) {
    // Skips what lies between rows. With the focus ending at 9, a row ending at 10 and the next
    // starting at 11, two units are 9 and 11, and the result is 12.
    const int from = std::max(end, rows[row].start);
    end = std::min(from + wanted, rows[row].end);
    wanted -= end - from;
  }
  return end;
}

bool Pacer::Step() {
  bool moved = false;
  switch (pace.mode) {
    case ReadType::RHYTHMICREADING: moved = TypeText(); break;
    case ReadType::WINDOWREADING: moved = ReadTextConten(); break;
    case ReadType::LINEREADING:
    case ReadType::HALFREADING: moved = FocusRows(1); break;
    case ReadType::CHARACTERSREADING: moved = FocusRows(pace.groupSize); break;
    // Any other mode, classical reading included, has the whole page in focus from the start.
    default: moved = FocusRows(RowCount()); break;
  }
  stepCount += moved ? 1 : 0;
  return moved;
}

bool Pacer::TypeText() {
  for (; Pregress < RowCount(); ++Pregress, currentPos = 0) {
    const TextSpan row = rows[Pregress];
    for (int at = row.start + currentPos; at < row.end; ++at) {
      if (Shown({at, at + 1}) == 0) continue;
      firstRow = lastRow = Pregress;
      focus = {at, at + 1};
      currentPos = focus.end - row.start;
      return true;
    }
  }
  return false;
}

bool Pacer::ReadTextConten() {
  if (Pregress == RowCount()) return false;
  const TextSpan row = rows[Pregress];
  // Rounded up, so a row takes at most groupSize steps: 10 units in 3 groups give a share of 4 and
  // spans of 4, 4 and 2. A share below 2 takes the row whole.
  const int share = (row.Length() + pace.groupSize - 1) / pace.groupSize;
  const int start = row.start + currentPos;
  firstRow = lastRow = Pregress;
  focus = {start, share < 2 ? row.end : std::min(start + share, row.end)};
  currentPos = focus.end - row.start;
  if (focus.end == row.end) {
    currentPos = 0;
    ++Pregress;
  }
  return true;
}

bool Pacer::FocusRows(int count) {
  if (Pregress == RowCount()) return false;
  firstRow = Pregress;
  // The last group can be smaller: 5 rows taken by 2 give 2, 2 and 1.
  Pregress = std::min(Pregress + count, RowCount());
  lastRow = Pregress - 1;
  focus = {rows[firstRow].start, rows[lastRow].end};
  return true;
}

int Pacer::CharactersAfterFocus() const {
  int count = 0;
  // In the focus's last row this counts just the units after the focus, and later rows count in
  // full, blanks included.
  for (int row = lastRow; row < RowCount(); ++row) count += rows[row].end - std::max(rows[row].start, focus.end);
  return count;
}
