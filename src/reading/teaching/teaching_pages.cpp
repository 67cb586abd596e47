// The six demonstrations. Each page's markers are those of its template, in their order there.
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "reading/teaching/reading_teaching_node.h"

/// Types the passage: the current character is red, and the two after it are grey.
class ReadingRhythmTeachingNode : public ReadingTeachingNode {
  static constexpr int kLookAhead = 2;

  Script GetScript() const override { return {.steps = Length() - kLookAhead, .stepSeconds = 0.12f}; }

  void ShowStep(int step) override {
    const std::u16string words = Passage();
    Reveal(step - 1, Format("<color=#F85053>{0}</color><color=#A9A9A9>{1}</color>",
                            Utf::ToUtf8(words.substr(step - 1, 1)), Utf::ToUtf8(words.substr(step, kLookAhead))));
  }

  REFLECTED(ReadingRhythmTeachingNode)
};

/// Shows each row in two windows, with a dot under the middle of each.
class ReadingWindowReaderTeachingNode : public ReadingTeachingNode {
  enum Marker { kWindow, kDot };
  static constexpr int kLength = 63, WriteNum = 9;
  static constexpr float kDotSize = 20, kPadding = 8;

  std::u16string Passage() const override { return ReadingTeachingNode::Passage().substr(0, kLength); }
  Script GetScript() const override { return {.steps = 2 * RowCount()}; }

  void ShowStep(int step) override {
    const int rowStart = (step - 1) / 2 * SFont;
    const bool isFirstWindow = step % 2 == 1;
    const int end = std::min(rowStart + (isFirstWindow ? WriteNum : SFont), Length());
    const Rect window = RectOf(isFirstWindow ? rowStart : rowStart + WriteNum, end).Expanded(kPadding);
    Reveal(end);
    Place(kWindow, window);
    Place(kDot, {window.Center().x - kDotSize / 2, window.y - kDotSize + kPadding / 2, kDotSize, kDotSize});
  }

  REFLECTED(ReadingWindowReaderTeachingNode)
};

/// Shows a row at a time, with a bar under it.
class ReadingLineTeachingNode : public ReadingTeachingNode {
  static constexpr float kBarHeight = 7, kBarDrop = 18;

  /// Lengthened to fill its last row.
  std::u16string Passage() const override {
    std::u16string words = ReadingTeachingNode::Passage();
    return words.insert(words.size() - 2, u"和水连起来的那");
  }
  Script GetScript() const override { return {.steps = RowCount()}; }

  void ShowStep(int step) override {
    const Rect row = RowRect(step - 1);
    Reveal(step * SFont);
    Place(0, {row.x, row.y - kBarDrop, row.width, kBarHeight});
  }

  REFLECTED(ReadingLineTeachingNode)
};

/// Shows a row at a time, with its lower half covered.
class ReadingHalfTeachingNode : public ReadingTeachingNode {
  static constexpr float kBarHeight = 30, kOverhang = 6;

  Script GetScript() const override { return {.steps = RowCount()}; }

  void ShowStep(int step) override {
    const Rect row = RowRect(step - 1).Expanded(kOverhang);
    Reveal(step * SFont);
    Place(0, {row.x, row.y, row.width, kBarHeight});
  }

  REFLECTED(ReadingHalfTeachingNode)
};

/// Shows three rows at once, under a cover that shrinks away.
class ReadingCharactersTeachingNode : public ReadingTeachingNode {
  enum Marker { kCover, kFrame };
  /// A block takes a step for each of its rows to gather, then those in which its cover shrinks, and one of rest.
  static constexpr int kBlockRows = 3, kShrinkSteps = 5, kBlockSteps = kBlockRows + kShrinkSteps + 1;
  static constexpr float kPadding = 14;

  int BlockCount() const { return RowCount() / kBlockRows; }
  Script GetScript() const override { return {.steps = BlockCount() * kBlockSteps + 1, .openingSteps = kBlockRows}; }

  void ShowStep(int step) override {
    if (step < kBlockRows) return;
    const int block = (step - kBlockRows) / kBlockSteps, shrunk = (step - kBlockRows) % kBlockSteps;
    const int end = (block + 1) * kBlockRows * SFont;
    const Rect frame = RectOf(end - kBlockRows * SFont, end).Expanded(kPadding);
    const float covered = frame.width * std::max(kShrinkSteps - shrunk, 0) / kShrinkSteps;
    Reveal(end);
    Place(kFrame, frame);
    Place(kCover, {frame.Max().x - covered, frame.y, covered, frame.height});
  }

  REFLECTED(ReadingCharactersTeachingNode)
};

/// Shows the whole passage, while two side lines grow down it and a veil gives way before them.
class ReadingBilateralTeachingNode : public ReadingTeachingNode {
  enum Marker { kVeil, kLeftLine, kRightLine };
  static constexpr int kSteps = 22;
  static constexpr float kLineWidth = 10, kPadding = 20;

  Script GetScript() const override { return {.steps = kSteps}; }

  void ShowStep(int step) override {
    const Rect page = RectOf(0, RowCount() * SFont).Expanded(kPadding);
    const float length = page.height * std::min(step + 1, kSteps) / kSteps, tip = page.Max().y - length;
    Place(kVeil, {page.x, page.y, page.width, page.height - length});
    Place(kLeftLine, {page.x - kLineWidth, tip, kLineWidth, length});
    Place(kRightLine, {page.Max().x, tip, kLineWidth, length});
  }

  REFLECTED(ReadingBilateralTeachingNode)
};

REFLECT(ReadingRhythmTeachingNode, ReadingTeachingNode)
REFLECT(ReadingWindowReaderTeachingNode, ReadingTeachingNode)
REFLECT(ReadingLineTeachingNode, ReadingTeachingNode)
REFLECT(ReadingHalfTeachingNode, ReadingTeachingNode)
REFLECT(ReadingCharactersTeachingNode, ReadingTeachingNode)
REFLECT(ReadingBilateralTeachingNode, ReadingTeachingNode)
