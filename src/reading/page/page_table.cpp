#include "reading/page/page_table.h"

#include <algorithm>
#include <unordered_map>

#include "engine/text/line_breaks.h"
#include "engine/text/utf.h"
#include "reading/books/book_text.h"
#include "reading/characters.h"

namespace {

constexpr float kRowPitchInEms = 1.75f, kLatinRowFactor = 1.5f;
constexpr size_t kSampledLines = 11, kHeadingLength = 9;
constexpr std::u16string_view kHeadingMarks = u"章篇节卷";
/// Marks that never begin a row, and the most of them that hang past a full row's end, as print sets them.
constexpr std::u16string_view kClosingMarks = u"，。、；：！？）」』】》〉〕”’";
constexpr int kMostHangingMarks = 2;
/// Marks that never end a row.
constexpr std::u16string_view kOpeningMarks = u"（「『【《〈〔“‘";

/// Units past a row's end that the line-breaking rules look at.
constexpr int kBreakContext = 16;

bool IsChinese(char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FA5; }

/// A row of Chinese holds so many characters, in widths of a fifth of one: a letter or figure of the alphabets, set
/// in their own narrower widths, takes about three fifths, so that a row of them is as full as a row of Chinese.
constexpr int kCellWidth = 5, kNarrowWidth = 3;
bool IsNarrow(char16_t unit) {
  constexpr char16_t kLastAlphabet = 0x10FF;
  return unit <= kLastAlphabet && !Utf::IsWide(unit);
}

std::u16string_view Trimmed(std::u16string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

bool IsHeading(std::u16string_view line) {
  if (line.starts_with(u'第')) return line.substr(0, kHeadingLength).find_first_of(kHeadingMarks) != line.npos;
  return line.size() == 2 && line.find_first_of(u"上中下") == 0 && line.find_first_of(u"篇部") == 1;
}

/// A heading of a part ("第一卷", "上篇"), which stands over the chapters that it holds.
bool IsPartHeading(std::u16string_view line) {
  if (line.size() == 2) return IsHeading(line);
  const size_t mark = line.substr(0, kHeadingLength).find_first_of(kHeadingMarks);
  return IsHeading(line) && (line[mark] == u'卷' || line[mark] == u'篇');
}

/// Whether a line of which only the start is made is sure to be no heading, whatever follows.
bool IsNoHeadingSoFar(std::u16string_view start) {
  while (!start.empty() && IsBlank(start.front())) start.remove_prefix(1);
  if (start.starts_with(u'第'))
    return start.size() >= kHeadingLength && start.substr(0, kHeadingLength).find_first_of(kHeadingMarks) == start.npos;
  return Trimmed(start).size() > 2;
}

std::vector<std::u16string_view> FirstLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty() && lines.size() < kSampledLines) {
    const std::u16string_view line = text.substr(0, text.find(u'\n'));
    if (!Trimmed(line).empty()) lines.push_back(line);
    text.remove_prefix(std::min(text.size(), line.size() + 1));
  }
  return lines;
}

}  // namespace

PageGeometry PageGeometry::Of(Vec2 box, int fontSize, bool isChinese) {
  const int rows = std::max(0, static_cast<int>(box.y / fontSize / kRowPitchInEms));
  return {.NumberRows = std::max(1, static_cast<int>(box.x / (fontSize - 0.5f))),
          .NumberPages = isChinese ? rows : static_cast<int>(rows * kLatinRowFactor),
          .isChinese = isChinese};
}

bool IsChineseText(std::u16string_view text) {
  const std::vector<std::u16string_view> lines = FirstLines(text);
  if (lines.empty()) return false;
  std::vector sample = {lines.front(), lines.back()};
  if (lines.size() == kSampledLines) sample.push_back(lines[4]);
  size_t chinese = 0, length = 0;
  for (const std::u16string_view line : sample) {
    chinese += std::ranges::count_if(line, IsChinese);
    length += line.size();
  }
  return chinese * 10 > length;
}

std::vector<Chapter> FindChapters(std::u16string_view text) {
  std::vector<Chapter> chapters;
  // Headings with no text before the next, by title. If one comes again, it was an entry of a list.
  std::unordered_map<std::u16string_view, size_t> bare;
  bool followsChapter = false;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(u'\n', start), text.size());
    const std::u16string_view line = Trimmed(text.substr(start, end - start));
    const bool isHeading = IsHeading(line);
    if (isHeading && followsChapter) bare[chapters.back().title] = chapters.size() - 1;
    if (isHeading) {
      if (const auto entry = bare.extract(line)) chapters[entry.mapped()].title = {};
      chapters.push_back({line, static_cast<int>(start)});
    }
    if (!line.empty()) followsChapter = isHeading;
    start = end + 1;
  }
  std::erase_if(chapters, [](const Chapter& chapter) { return chapter.title.empty(); });
  return chapters;
}

size_t PageBreakingHeadings::Read(std::u16string_view text, bool isTextWhole) {
  while (read < text.size()) {
    const size_t end = std::min(text.find(u'\n', std::max(read, searched)), text.size());
    if (end == text.size() && !isTextWhole) {
      // A paragraph longer than what is made settles what is made of it, once it is sure to be text; its end is
      // looked for from here on.
      if (!IsNoHeadingSoFar(text.substr(read))) break;
      if (pending) starts.push_back(*std::exchange(pending, std::nullopt));
      searched = text.size();
      return text.size();
    }
    const std::u16string_view line = Trimmed(text.substr(read, end - read));
    if (!line.empty() && !IsHeading(line)) {
      if (pending) starts.push_back(*pending);
      pending.reset();
    } else if (!line.empty()) {
      if (!pending || !followsPart) pending = static_cast<int>(read);
      followsPart = IsPartHeading(line);
    }
    read = end + 1;
  }
  // The last heading of a book has its page, even with nothing on it.
  if (isTextWhole && pending) starts.push_back(*std::exchange(pending, std::nullopt));
  read = std::min(read, text.size());
  return pending ? *pending : read;
}

std::vector<int> PageBreaksOf(const BookText& book) {
  std::vector<int> starts;
  for (const BookText::Entry& entry : book.contents) starts.push_back(entry.offset);
  if (starts.empty()) {
    PageBreakingHeadings headings;
    headings.Read(book.text, true);
    starts = headings.Starts();
  }
  std::ranges::sort(starts);
  return starts;
}

std::vector<Chapter> ChaptersOf(const BookText& book) {
  const auto& found = book.contents.empty() && book.headings ? *book.headings : book.contents;
  if (found.empty() && !book.headings) return FindChapters(book.text);
  std::vector<Chapter> chapters;
  for (const BookText::Entry& entry : found) chapters.push_back({entry.title, entry.offset});
  return chapters;
}

/// Visits the rows of the page that begins at `start`, and gives the start of the next page. A row stops where the
/// page must end.
template <class Visit>
int PageTable::WalkPage(int start, Visit visit) const {
  const auto chapter = std::ranges::upper_bound(chapterStarts, start);
  int end = chapter == chapterStarts.end() ? static_cast<int>(text.size()) : *chapter;
  if (kept && start == kept->first) end = kept->second;
  if (kept && start < kept->first) end = std::min(end, kept->first);
  for (int index = 0; index < geometry.RowsOnPage() && start < end; ++index) {
    Row row = CutRow(start, index == geometry.NumberPages);
    if (row.end > end) row = {.end = end, .characters = CountShown(start, end), .endsParagraph = EndsLine(end)};
    visit(start, row);
    start = row.endsParagraph ? SkipBlankLines(row.end) : row.end;
  }
  return start;
}

PageTable PageTable::Uncut(std::u16string_view text, PageGeometry geometry, std::vector<int> chapterStarts) {
  PageTable table(std::u16string_view(), geometry, std::move(chapterStarts));
  table.text = text;
  table.cutTo = table.SkipBlankLines(0);
  return table;
}

PageTable::PageTable(std::u16string_view text, PageGeometry geometry, std::vector<int> chapterStarts)
    : text(text), geometry(geometry), chapterStarts(std::move(chapterStarts)) {
  std::ranges::sort(this->chapterStarts);
  cutTo = SkipBlankLines(0);
  Cut(static_cast<int>(text.size()));
}

void PageTable::Grow(std::u16string_view grown, double share, bool isWhole, std::vector<int> chapters) {
  text = grown;
  chapterStarts = std::move(chapters);
  madeShare = share;
  isTextWhole = isWhole;
  if (starts.empty()) cutTo = SkipBlankLines(0);
}

bool PageTable::Cut(int units) {
  for (const int64_t until = int64_t{cutTo} + units; cutTo < std::ssize(text) && cutTo < until;) {
    int characters = 0;
    const int next = WalkPage(cutTo, [&characters](int, const Row& row) { characters += row.characters; });
    if (!isTextWhole && next + LookAhead() >= std::ssize(text)) return true;
    starts.push_back(std::exchange(cutTo, next));
    characterCount += characters;
  }
  return cutTo >= std::ssize(text);
}

int PageTable::LookAhead() const { return 2 * geometry.NumberRows + 2 * kBreakContext; }

double PageTable::CutShare() const {
  if (IsWhole()) return 1;
  return std::max(1, cutTo) / static_cast<double>(std::max<size_t>(1, text.size())) * madeShare;
}

int PageTable::TotalPages() const { return std::max(PageCount(), static_cast<int>(PageCount() / CutShare())); }

std::string PageTable::TotalPagesShown() const { return IsWhole() ? std::to_string(PageCount()) : "…"; }

int PageTable::CharacterCount() const {
  return std::max(characterCount, static_cast<int>(characterCount / CutShare()));
}

int PageTable::EndOf(int page) const {
  return page + 1 < PageCount() ? StartOf(page + 1) : WalkPage(StartOf(page), [](int, const Row&) {});
}

int PageTable::PageAt(int64_t offset) const {
  return std::max(0, static_cast<int>(std::ranges::upper_bound(starts, offset) - starts.begin()) - 1);
}

std::u16string PageTable::TextOf(int page) const {
  std::u16string shown;
  WalkPage(StartOf(page), [&](int start, const Row& row) {
    for (int offset = start; offset < row.end; ++offset) {
      if (!IsShown(offset)) continue;
      const char16_t unit = text[offset];
      const bool isWide = geometry.isChinese && (unit == u'\t' || (unit == u' ' && PartsHeading(offset)));
      shown += isWide ? u'\u3000' : unit == u'\t' ? u' ' : unit;
    }
    if (row.endsParagraph || geometry.isChinese) shown += u'\n';
  });
  if (shown.ends_with(u'\n')) shown.pop_back();
  return shown;
}

/// Chinese text keeps only the spaces that part two words or figures, a run of them as one, and the one after a
/// heading's number, which shows as a full-width space; and a tab within a line, as between the cells of a table,
/// which shows as one too.
bool PageTable::IsShown(int offset) const {
  const char16_t unit = text[offset];
  if (unit > u' ') return unit != u'\uFEFF';
  if (unit != u' ' && unit != u'\t') return false;
  if (unit == u'\t' && geometry.isChinese)
    return offset > 0 && offset + 1 < std::ssize(text) && !IsBlank(text[offset - 1]) && !IsBlank(text[offset + 1]);
  return !geometry.isChinese || (unit == u' ' && (PartsWords(offset) || PartsHeading(offset)));
}

/// As in "16  gentoo": the first space of a run between two words or figures.
bool PageTable::PartsWords(int offset) const {
  if (offset == 0 || !IsWordCharacter(text[offset - 1])) return false;
  const size_t next = text.find_first_not_of(u' ', offset);
  return next != text.npos && IsWordCharacter(text[next]);
}

/// As in "第一章 上岛": the space follows the heading's mark, which its line's first few characters hold.
bool PageTable::PartsHeading(int offset) const {
  if (offset == 0 || kHeadingMarks.find(text[offset - 1]) == kHeadingMarks.npos) return false;
  const int from = std::max(0, offset - 2 * static_cast<int>(kHeadingLength));
  const std::u16string_view before = text.substr(from, offset - from);
  const size_t lineEnd = before.rfind(u'\n');
  if (lineEnd == before.npos && from > 0) return false;
  return IsHeading(Trimmed(before.substr(lineEnd == before.npos ? 0 : lineEnd + 1)));
}

/// The start of the first line from `offset` on that has something to show, or the end of the text.
int PageTable::SkipBlankLines(int offset) const {
  for (int lineStart = offset; offset < std::ssize(text); ++offset) {
    if (text[offset] == u'\n') lineStart = offset + 1;
    if (!IsBlank(text[offset]) && IsShown(offset)) return lineStart;
  }
  return offset;
}

PageTable::Row PageTable::CutRow(int start, bool isLastOnPage) const {
  const int size = static_cast<int>(text.size());
  Row row{.end = start};
  for (int filled = 0; row.end < size && text[row.end] != u'\n'; ++row.end) {
    if (!IsShown(row.end) || Utf::IsTrailSurrogate(text[row.end])) continue;
    const int width = geometry.isChinese && IsNarrow(text[row.end]) ? kNarrowWidth : kCellWidth;
    if (filled + width > geometry.NumberRows * kCellWidth) break;
    filled += width;
    ++row.characters;
  }
  row.endsParagraph = EndsLine(row.end);
  if (geometry.isChinese && !row.endsParagraph) KeepMarksWithTheirWords(start, row);

  // Spaces after a full row of Chinese hang past its end, where they show as nothing, and never begin the next.
  for (; geometry.isChinese && !row.endsParagraph && text[row.end] == u' '; row.endsParagraph = EndsLine(row.end))
    ++row.end;

  // The rows of other text are only counted, and wrapped anew on the page; so only its last row is a real break.
  if (row.endsParagraph || !(geometry.isChinese || isLastOnPage)) return row;
  // Chinese may part anywhere but at its marks; a run of other text only where Unicode's line breaking allows.
  if (geometry.isChinese && !(IsInRun(row.end - 1) && IsInRun(row.end))) return row;
  const auto [atOrBefore, after] = BreaksAround(start, row.end);
  if (atOrBefore == row.end) return row;
  if (atOrBefore > start) return {.end = atOrBefore, .characters = row.characters - CountShown(atOrBefore, row.end)};
  // A token that fills the row from its start began earlier or is too long for any row. It may run on in other text.
  if (geometry.isChinese) return row;
  const int runOn = std::min(after, row.end + 2 * geometry.NumberRows);
  row.characters += CountShown(row.end, runOn);
  row.end = runOn;
  row.endsParagraph = EndsLine(row.end);
  return row;
}

/// Not Chinese nor blank: a letter, figure or mark of a run that Unicode's rules break.
bool PageTable::IsInRun(int offset) const {
  return offset >= 0 && offset < std::ssize(text) && !IsBlank(text[offset]) && !Utf::IsWide(text[offset]);
}

int PageTable::CountShown(int from, int to) const {
  int count = 0;
  for (int offset = from; offset < to; ++offset) count += IsShown(offset) && !Utf::IsTrailSurrogate(text[offset]);
  return count;
}

/// Where a line may part at or before `offset`, after `from`, else `from`; and the first place after it, within the
/// line. The rules see the line from `from` on, and a little past `offset`.
std::pair<int, int> PageTable::BreaksAround(int from, int offset) const {
  // A paragraph may be a book long: its end is looked for only as far as the rules look.
  const size_t most = std::min<size_t>(offset + 2 * geometry.NumberRows + kBreakContext, text.size());
  const int end = static_cast<int>(std::min(text.substr(0, most).find(u'\n', offset), most));
  const LineBreaks breaks = LineBreaks::Around(text.substr(from, end - from), offset - from);
  return {from + breaks.atOrBefore, from + breaks.after};
}

/// A full row of Chinese takes the closing marks that follow it, hanging past its end, and gives an opening mark at its
/// end to the next row, so that no row begins with "，" or ends with "（".
void PageTable::KeepMarksWithTheirWords(int start, Row& row) const {
  const int size = static_cast<int>(text.size());
  for (int hung = 0; hung < kMostHangingMarks && row.end < size && kClosingMarks.find(text[row.end]) != text.npos;
       ++hung) {
    ++row.end;
    ++row.characters;
  }
  int last = row.end - 1;
  while (last > start && !IsShown(last)) --last;
  if (row.characters > 1 && last > start && kOpeningMarks.find(text[last]) != text.npos) {
    row.end = last;
    --row.characters;
  }
  row.endsParagraph = EndsLine(row.end);
}

/// Whether only the line's end is left from `offset` on: a row that stops before "\r\n" ends its paragraph as one
/// before "\n" does.
bool PageTable::EndsLine(int offset) const {
  while (offset < std::ssize(text) && text[offset] == u'\r') ++offset;
  return offset == std::ssize(text) || text[offset] == u'\n';
}
