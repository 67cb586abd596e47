/*
 * Turns the pacer's progress through a page into coloured text and placed markers. SetStartGame
 * measures the page once, translating the layout's positions into indices of the shown characters,
 * and hands the rows to a new pacer. From then on Update advances the pacer, rebuilds the coloured
 * text when a step falls due and moves the mode's markers on every running frame. Words, rows and
 * edges share one index space, the UTF-16 units shown, so they must be replaced together. While
 * there are no rows, nothing is drawn and no next page is asked for.
 */
#include "reading/modes/type_write_round.h"

#include "core/eternal_game_object.h"
#include "engine/base/clock.h"
#include "engine/text/format.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "reading/characters.h"

REFLECT(TypeWriteRound, HotFixBaseInheritMono, mTextWindow, underlines, point, mWindowLinkBG, mLinkPe, mTranslationLine,
        blockFrame, mCharactersReading, mLineLeft, mLineRight, mLineImage, onNextPageWanted)

namespace {

constexpr float kLineBarHeight = 7, kSideLineWidth = 10, kSideLineGap = 30, kDotSize = 12;
/// The side lines' full length is the canvas's height less this; they run past the text by the overshoot and a unit
/// for each character of a row.
constexpr float kSideLineShortfall = 180, kSideLineOvershoot = 20;
// In ems.
constexpr float kBarGap = 0.22f, kPadding = 0.2f, kHalfBarHeight = 0.6f, kHalfBarDrop = 0.18f;
constexpr float kBoxAlpha = 0.1f, kHalfBarAlpha = 0.95f, kCoverAlpha = 0.5f, kVeilAlpha = 0.62f, kRuleAlpha = 0.07f;

float SideLineLength() { return EternalGameObject::CanvasHeight() - kSideLineShortfall; }

// Channels are rounded to the nearest byte, so 0.5 becomes 128 and is written as 80. The text is
// escaped because the result is parsed as markup, where a "<" of the book would otherwise open a
// tag.
std::string Colored(std::u16string_view text, Color color) {
  if (text.empty()) return "";
  const auto byte = [](float channel) { return static_cast<int>(channel * 255 + 0.5f); };
  return Format("<color=#{0:X2}{1:X2}{2:X2}{3:X2}>{4}</color>", byte(color.r), byte(color.g), byte(color.b),
                byte(color.a), EscapeRichText(Utf::ToUtf8(text)));
}

}  // namespace

void TypeWriteRound::SetStartGame(Pace newPace) {
  HOTFIX(newPace);
  mode = newPace.mode;
  words = Utf::ToUtf16(mTextWindow->PlainText());
  rows = DescribeLines(*mTextWindow);
  const TextLayout& layout = mTextWindow->GetLayout();
  // The layout counts the units of the page's markup, where "<<" stands for a "<" of the book; the pacer counts the
  // characters shown. So each row and each character's edges are carried over to the text shown.
  const std::u16string markup = Utf::ToUtf16(mTextWindow->GetText());
  // Holds, for each markup unit, how many characters are shown before it. If units 0 and 2 are
  // shown and unit 1 is not, the table reads 0, 1, 1, 2. The extra last entry serves a row that
  // ends where the markup ends.
  std::vector<int> shownBefore(markup.size() + 1, 0);
  edges.clear();
  size_t unit = 0;
  const auto skipTo = [&](size_t end) {
    for (; unit < end; ++unit) shownBefore[unit] = static_cast<int>(edges.size());
  };
  for (const TextRun& run : ParseRichText(markup)) {
    skipTo(run.start);
    for (; unit < static_cast<size_t>(run.end); ++unit) {
      shownBefore[unit] = static_cast<int>(edges.size());
      const CharRecord& record = layout.characters.at(unit);
      edges.emplace_back(record.cursor.x, record.cursor.x + record.width);
    }
  }
  skipTo(markup.size() + 1);

  std::vector<TextSpan> spans;
  for (UnderlineProperty& row : rows) {
    row.span = {shownBefore[row.span.start], shownBefore[row.span.end]};
    spans.push_back(row.span);
  }
  // Growth is a share of the full side line, so the wanted length is divided by it. With a canvas
  // 1080 high, text 600 high and 20 characters in a row, that is 640 / 900, and the lines stop at
  // 640.
  pacer = Pacer(newPace, words, spans, (layout.bounds.height + newPace.SFont + kSideLineOvershoot) / SideLineLength());
  restSeconds = 0;

  const auto showIf = [this](const auto& marker, auto... modes) {
    marker->SetActive(!rows.empty() && (IsMode(modes) || ...));
  };
  showIf(underlines, ReadType::RHYTHMICREADING, ReadType::WINDOWREADING);
  showIf(mWindowLinkBG, ReadType::WINDOWREADING);
  showIf(point, ReadType::WINDOWREADING);
  showIf(mLinkPe, ReadType::LINEREADING);
  showIf(mTranslationLine, ReadType::HALFREADING);
  for (const auto& part : {blockFrame, mCharactersReading}) showIf(part, ReadType::CHARACTERSREADING);
  for (const auto& part : {mLineLeft, mLineRight, mLineImage}) showIf(part, ReadType::BILATERALREADING);
  underlines->SetLines(rows);
  // The pacer has already taken its first step, so that step appears even while the clock is held.
  Draw();
}

void TypeWriteRound::SetColors(const PacingColors& newColors) {
  HOTFIX(newColors);
  colors = newColors;
  underlines->SetColor(colors.read.WithAlpha(kRuleAlpha));
  point->SetColor(colors.marker.WithAlpha(kBoxAlpha));
  for (const auto& marker : {mWindowLinkBG, mLinkPe, mLineLeft, mLineRight}) marker->SetColor(colors.marker);
  mTranslationLine->SetColor(colors.marker.WithAlpha(kHalfBarAlpha));
  blockFrame->SetColor(colors.accent);
  mCharactersReading->SetColor(colors.cover.WithAlpha(kCoverAlpha));
  mLineImage->SetColor(colors.paper.WithAlpha(kVeilAlpha));
  // The text's colours are baked into its markup, so it must be written anew.
  Draw();
}

void TypeWriteRound::Update() {
  if (!isActive || rows.empty()) return;
  const int stepsBefore = pacer.StepCount();
  // A new page brings a new pacer that counts from its own start, so the totals over all pages
  // grow by differences.
  const double readBefore = pacer.CharactersRead(), pacedBefore = pacer.SecondsPaced();
  // Counted before the pacer advances, so the frame that finishes the page adds nothing to its
  // dwell.
  if (pacer.IsPageRead()) restSeconds += Clock::DeltaTime();
  pacer.Advance(Clock::DeltaTime());
  charactersRead += pacer.CharactersRead() - readBefore;
  secondsPaced += pacer.SecondsPaced() - pacedBefore;
  if (pacer.StepCount() != stepsBefore) DrawText();
  DrawMarkers();
  // A still page lets the frame loop rest, which must wake in time for the next step, or for the dwell's end.
  if (Clock::TimeScale() > 0) {
    const double due = pacer.IsPageRead() ? TurPageSpeed - restSeconds : pacer.SecondsToNextStep();
    // The wait is in scaled seconds: 3 of them at a time scale of 2 pass in 1.5 real ones.
    if (due > 0) Clock::WakeWithin(due / Clock::TimeScale());
  }
  // The side lines are the page's whole time, so bilateral mode neither dwells nor holds.
  if (IsMode(ReadType::BILATERALREADING) ? pacer.IsPageRead() : IsRestRead() && !IsTurnPage) onNextPageWanted.Invoke();
}

void TypeWriteRound::Draw() {
  if (rows.empty()) return;
  DrawText();
  DrawMarkers();
}

void TypeWriteRound::DrawText() {
  std::string text;
  int drawn = 0;
  // Calls must come in reading order, as each one continues where the last stopped; an end already
  // passed adds nothing. An end inside a surrogate pair moves past it, since half a pair cannot be
  // converted on its own. In rhythmic mode, a focus of 4 to 5 with a look-ahead end of 7 colours 0
  // to 4, 4 to 5, 5 to 7, and then the rest.
  const auto drawUpTo = [&](int end, Color color) {
    if (end < std::ssize(words) && Utf::IsTrailSurrogate(words[end])) ++end;
    if (end <= drawn) return;
    text += Colored(std::u16string_view(words).substr(drawn, end - drawn), color);
    drawn = end;
  };

  const TextSpan focus = pacer.Focus();
  if (IsMode(ReadType::RHYTHMICREADING)) {
    drawUpTo(focus.start, colors.read);
    drawUpTo(focus.end, colors.marker);
    drawUpTo(pacer.LookAheadEnd(), colors.next);
  } else if (IsMode(ReadType::WINDOWREADING)) {
    drawUpTo(Window().start, colors.earlierWindows);
    drawUpTo(Window().end, colors.window);
  } else {
    drawUpTo(focus.end, colors.read);
  }
  drawUpTo(static_cast<int>(words.size()), colors.unread);
  mTextWindow->SetText(text);
}

void TypeWriteRound::DrawMarkers() {
  const Rect row = rows[pacer.LastRow()].rect;
  const float em = row.height, padding = em * kPadding;
  switch (mode) {
    case ReadType::WINDOWREADING: {
      const Rect window = WindowRect();
      // The box grows from the row's start, as far as the window.
      const bool fromRight = rows[pacer.LastRow()].isRightToLeft;
      const Rect read =
          fromRight ? Rect::FromCorners({window.x, row.y}, row.Max()) : Rect::FromCorners(row.Min(), window.Max());
      Place(point, read.Expanded(padding));
      Place(mWindowLinkBG, {window.Center().x - kDotSize / 2, row.y - padding - kDotSize / 2, kDotSize, kDotSize});
      break;
    }
    case ReadType::LINEREADING:
      // Here y grows upwards and row.y is the row's bottom edge. Taking off half the bar's height
      // puts its middle 0.22 em below the row.
      Place(mLinkPe, {row.x, row.y - em * kBarGap - kLineBarHeight / 2, row.width, kLineBarHeight});
      break;
    case ReadType::HALFREADING:
      mTranslationLine->SetActive(!pacer.IsPageRead());
      Place(mTranslationLine,
            {row.x - padding, row.y - em * kHalfBarDrop, row.width + 2 * padding, em * kHalfBarHeight});
      break;
    case ReadType::CHARACTERSREADING: {
      const Rect block = RowsRect().Expanded(padding * 1.5f);
      const float covered = block.width * static_cast<float>(pacer.Cover());
      Place(blockFrame, block);
      // The cover keeps its right edge and shrinks towards it, so the block is uncovered from the
      // left. At a cover of 0.25, a block 400 wide has its last 100 hidden.
      Place(mCharactersReading, {block.Max().x - covered, block.y, covered, block.height});
      break;
    }
    case ReadType::BILATERALREADING: DrawSideLines(); break;
    default: break;
  }
}

void TypeWriteRound::DrawSideLines() {
  const Rect box = Host()->LocalRect();
  const float length = SideLineLength() * static_cast<float>(pacer.Growth());
  // The veil reaches from the lines' tip to just below the last row. Once the tip is lower than
  // that, the minimum makes both ends equal, and the veil's height is 0 rather than negative.
  const float tip = box.Max().y - length, textBottom = std::min(tip, rows.back().rect.y - kSideLineOvershoot);
  Place(mLineLeft, {box.x - kSideLineGap - kSideLineWidth, tip, kSideLineWidth, length});
  Place(mLineRight, {box.Max().x + kSideLineGap, tip, kSideLineWidth, length});
  Place(mLineImage, {box.x, textBottom, box.width, tip - textBottom});
}

TextSpan TypeWriteRound::Window() const {
  const TextSpan focus = pacer.Focus(), row = rows[pacer.LastRow()].span;
  const auto wordEnd = [&](int offset) {
    while (offset > row.start && offset < row.end && IsLetter(words[offset - 1]) && IsLetter(words[offset])) ++offset;
    return offset;
  };
  // Both ends move forward to a word's end, but not beyond the row. In a row "the river", a focus
  // of 0 to 5 becomes 0 to 9. The next focus, 5 to 9, would then be empty, so it keeps its own
  // start; WindowRect needs at least one character.
  const int start = wordEnd(focus.start), end = wordEnd(focus.end);
  return {start < end ? start : focus.start, end};
}

Rect TypeWriteRound::WindowRect() const {
  const Rect row = rows[pacer.LastRow()].rect;
  const TextSpan window = Window();
  // Right-to-left text stands in the order in which it is read, so the window's ends may be anywhere in it.
  float left = edges[window.start].x, right = edges[window.end - 1].y;
  for (int i = window.start; i < window.end; ++i) {
    // A character without width has nothing to enclose, so its position must not stretch the box.
    if (edges[i].x == edges[i].y) continue;
    left = std::min(left, edges[i].x);
    right = std::max(right, edges[i].y);
  }
  return Rect::FromCorners({left, row.y}, {right, row.Max().y});
}

Rect TypeWriteRound::RowsRect() const {
  const Rect box = Host()->LocalRect();
  // Later rows lie lower, so the last row gives the bottom and the first row the top.
  return Rect::FromCorners({box.x, rows[pacer.LastRow()].rect.y}, {box.Max().x, rows[pacer.FirstRow()].rect.Max().y});
}

// The rectangle is in the text's local space, and the marker is positioned by its centre.
void TypeWriteRound::Place(const Ref<Image>& marker, const Rect& rect) const {
  marker->Host()->SetSize(rect.Size());
  marker->Host()->SetLocalPosition(rect.Center());
}
