#pragma once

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
class Pacer {
 public:
  /// The rows whose reading time the side lines of bilateral mode take for their full length.
  static constexpr int kBilateralRows = 18;

  Pacer() = default;
  /// Takes the first step at once. A bilateral page is read when the side lines have grown to `finalGrowth`.
  Pacer(Pace pace, std::vector<TextSpan> rows, double finalGrowth = 1);

  /// Takes every step that falls due, and carries what time is left over.
  void Advance(double seconds);
  void SetSecondsPerCharacter(double seconds);

  /// The seconds from one step to the next.
  double StepSeconds() const;
  int StepCount() const { return stepCount; }
  /// The page has been read, and the wait for the next one may begin.
  bool IsPageRead() const { return isPageRead; }
  /// What the last step brought: a character, a window, a row or a block. All before it has been read.
  TextSpan Focus() const { return focus; }
  /// The rows that the focus lies on.
  int FirstRow() const { return firstRow; }
  int LastRow() const { return lastRow; }
  /// The end of the one or two characters that follow the focus, which rhythmic mode lights up in advance.
  int LookAheadEnd() const;
  /// Characters mode: the share of the block that is still covered.
  double Cover() const;
  /// Bilateral mode: the share of their full length that the side lines have.
  double Growth() const { return growth; }

 private:
  void Step();
  void TypeText();
  void ReadTextConten();
  void ReadLineNumberReader();
  void SettingOnTextString();
  void FocusRows(int count);
  int RowCount() const { return static_cast<int>(rows.size()); }
  int BlockCharacters() const { return pace.SFont * pace.groupSize; }
  int CharactersAfterFocus() const;

  Pace pace;
  std::vector<TextSpan> rows;
  double finalGrowth = 1;

  double timer = 0, growth = 0;
  int stepCount = 0;
  bool isPageRead = false;
  TextSpan focus;
  int firstRow = 0, lastRow = 0;
  /// The next row that has something left to show, and how much of it is shown.
  int Pregress = 0, currentPos = 0;
  /// The steps taken since the block was shown.
  int blockSteps = 0;
};
