#pragma once

#include <string_view>
#include <vector>

#include "core/reading/read_type.h"

/// A run of UTF-16 units in a page's text.
struct TextSpan {
  int Length() const { return end - start; }
  bool operator==(const TextSpan&) const = default;

  int start = 0, end = 0;
};

/// What decides the rhythm of a page.
struct Pace {
  ReadType mode = ReadType::NONE;
  double secondsPerCharacter = 0.3;
  /// Characters in a full row.
  int SFont = 1;
  /// The windows of a row in window mode, and the rows of a block in characters mode.
  int groupSize = 2;
};

/// Steps through one page in time with the clock, whatever the frame rate. It knows rows, but nothing of the screen.
/// Each step stays for the characters that it shows at the pace, in every mode: an indent, a blank or the short end of
/// a row takes no time (`ShownCharacters`). The page is read once its last step's time is over.
class Pacer {
 public:
  Pacer() = default;
  /// Takes the first step at once. `rows` lie in `text`, which is only read here. A bilateral page is read when the
  /// side lines have grown to `finalGrowth`.
  Pacer(Pace pace, std::u16string_view text, std::vector<TextSpan> rows, double finalGrowth = 1);

  /// Takes every step that falls due, and carries what time is left over.
  void Advance(double seconds);
  void SetSecondsPerCharacter(double seconds);

  /// The seconds for which the step now shown stays, and those of them still to come.
  double StepSeconds() const;
  double SecondsToNextStep() const { return isPageRead ? 0 : StepSeconds() - timer; }
  int StepCount() const { return stepCount; }
  /// The page has been read, and the wait for the next one may begin.
  bool IsPageRead() const { return isPageRead; }
  /// What the last step brought: a character, a window, a row, a block or the page. All before it has been read.
  TextSpan Focus() const { return focus; }
  /// The rows that the focus lies on.
  int FirstRow() const { return firstRow; }
  int LastRow() const { return lastRow; }
  /// The end of the one or two characters that follow the focus, which rhythmic mode lights up in advance.
  int LookAheadEnd() const;
  /// Characters mode: the share of the block that is still covered.
  double Cover() const { return isPageRead ? 0 : 1 - ShareOfStep(); }
  /// Bilateral mode: the share of their full length that the side lines have.
  double Growth() const { return finalGrowth * (isPageRead ? 1 : ShareOfStep()); }

  /// The characters read so far, each step's spread over its own time, and the seconds that this took: the pace that
  /// the reader was shown.
  double CharactersRead() const;
  double SecondsPaced() const { return secondsPaced; }

 private:
  /// Moves the focus on; false when the page has nothing more to show.
  bool Step();
  bool TypeText();
  bool ReadTextConten();
  bool FocusRows(int count);
  int RowCount() const { return static_cast<int>(rows.size()); }
  int Shown(TextSpan span) const { return shownBefore[span.end] - shownBefore[span.start]; }
  double ShareOfStep() const;
  int CharactersAfterFocus() const;

  Pace pace;
  std::vector<TextSpan> rows;
  /// The characters shown before each unit of the text.
  std::vector<int> shownBefore{0};
  double finalGrowth = 1;

  double timer = 0, secondsPaced = 0;
  int stepCount = 0, charactersBeforeFocus = 0;
  bool isPageRead = false;
  TextSpan focus;
  int firstRow = 0, lastRow = 0;
  /// The next row that has something left to show, and how much of it is shown.
  int Pregress = 0, currentPos = 0;
};
