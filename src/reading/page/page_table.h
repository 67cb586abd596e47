#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"

struct BookText;

/// How many characters and rows a page takes.
struct PageGeometry {
  /// For a text box of that size. Text that is not Chinese gets half as many rows again, as its letters are narrow.
  static PageGeometry Of(Vec2 box, int fontSize, bool isChinese);

  int RowsOnPage() const { return NumberPages + 1; }
  auto operator<=>(const PageGeometry&) const = default;

  /// Characters in a row.
  int NumberRows = 1;
  /// One less than the rows on a page.
  int NumberPages = 0;
  bool isChinese = true;
};

/// Whether more than a tenth of the first, fifth and eleventh lines (or of the first and last) is Chinese.
bool IsChineseText(std::u16string_view text);

/// A heading: the line that it fills, and where that begins in the text.
struct Chapter {
  std::u16string_view title;
  int offset = 0;
};

/// The lines that read as headings, wherever they stand. The entries of a book's own list of contents are left out.
std::vector<Chapter> FindChapters(std::u16string_view text);
/// The book's own contents or, without them, its headings: those found as it was read, or else found now. The titles
/// are the book's.
std::vector<Chapter> ChaptersOf(const BookText& book);

/// The headings at which the pages of a book without contents part, read line by line as its text grows, so that a
/// page cut while it grows is cut as it is once the book is whole. They are those that text follows, and a part's
/// heading right above one of them, which goes onto its page; another heading right above another is an entry of a list
/// of contents, and parts no page.
class PageBreakingHeadings {
 public:
  /// Reads the lines of `text` that are whole, or all of them, and gives how much of the text the starts found settle:
  /// a heading near the end waits for the line that follows it. `text` begins as it did at the last call.
  size_t Read(std::u16string_view text, bool isTextWhole);
  /// In ascending order.
  const std::vector<int>& Starts() const { return starts; }

 private:
  std::vector<int> starts;
  /// Where the next line begins, and how far it is known to hold no line end.
  size_t read = 0, searched = 0;
  /// A heading whose next line with something on it is still to be read.
  std::optional<int> pending;
  /// The last heading read is a part's.
  bool followsPart = false;
};

/// Where the pages of a whole book part: at the entries of its own contents, or else at its headings that text follows.
std::vector<int> PageBreaksOf(const BookText& book);

/// A book cut into pages by counting characters. It keeps only offsets, so the text must outlive it.
///
/// A long book is cut a piece at a time (`Cut`), so that its first pages can be shown while the rest waits; and its
/// text may still grow (`Grow`), while the rest of it is made. Until it is whole, the pages and characters of the
/// whole book are estimated from the part that is cut.
class PageTable {
 public:
  /// Cuts the whole text. Each chapter, at its offset, begins a page of its own, as in print.
  PageTable(std::u16string_view text, PageGeometry geometry, std::vector<int> chapterStarts = {});
  /// Cuts nothing yet.
  static PageTable Uncut(std::u16string_view text, PageGeometry geometry, std::vector<int> chapterStarts = {});

  /// The text has grown to `text`, which begins as the old one did and is `share` of the book, or all of it. The
  /// chapters are those known so far: all that begin in it, and the old ones among them.
  void Grow(std::u16string_view text, double share, bool isTextWhole, std::vector<int> chapterStarts);

  /// Cuts on, page by page, through at least so many more units of the text. True once all that is made is cut: a
  /// page near the end of a text that grows waits until what follows it is made.
  bool Cut(int units);
  bool IsWhole() const { return isTextWhole && cutTo >= std::ssize(text); }
  /// Whether the page that holds this offset has been cut.
  bool Reaches(int64_t offset) const { return offset < cutTo || IsWhole(); }

  const PageGeometry& Geometry() const { return geometry; }
  std::u16string_view Text() const { return text; }
  /// The pages cut so far: 0 for a blank text.
  int PageCount() const { return static_cast<int>(starts.size()); }
  /// The pages of the whole book, estimated while it is not.
  int TotalPages() const;
  /// The pages of the whole book as the reader is told them: not until they are all cut, so that the count never moves.
  std::string TotalPagesShown() const;
  /// The characters on all pages together, estimated while they are not all cut.
  int CharacterCount() const;
  /// The offset in the text at which a page begins.
  int StartOf(int page) const { return starts.at(page); }
  /// Where the next page begins, once this one is cut.
  int EndOf(int page) const;
  /// Cuts a page that the reader has before them as it was cut before, when the pages are cut again around it: no
  /// page crosses its start, and it ends where it ended, whatever chapter now begins within it. So the page shown
  /// next begins where the one just read ended. It must be set before the cutting reaches it.
  void Keep(int start, int end) { kept = {start, end}; }
  /// The page that holds an offset; the first or the last for one outside the text, or beyond what is cut.
  int PageAt(int64_t offset) const;
  /// How much of the book has been read at the end of a page.
  double PercentAt(int page) const { return std::min(100.0, 100.0 * (page + 1) / TotalPages()); }
  /// What has been read while a page is shown: the last page counts only once the reader turns on from it, so that
  /// a book is never read to its end as soon as it opens on its last page.
  double PercentWhileOn(int page) const { return page + 1 >= TotalPages() ? PercentAt(page - 1) : PercentAt(page); }
  /// What a page shows. A line feed ends each row of Chinese text, and each paragraph of other text.
  std::u16string TextOf(int page) const;

 private:
  struct Row {
    int end = 0, characters = 0;
    bool endsParagraph = false;
  };

  bool IsShown(int offset) const;
  bool PartsWords(int offset) const;
  bool PartsHeading(int offset) const;
  int SkipBlankLines(int offset) const;
  /// The share of the text that is cut, for estimates.
  double CutShare() const;
  Row CutRow(int start, bool isLastOnPage) const;
  void KeepMarksWithTheirWords(int start, Row& row) const;
  bool EndsLine(int offset) const;
  bool IsInRun(int offset) const;
  int CountShown(int from, int to) const;
  /// The most units past a page's end that its cutting looks at.
  int LookAhead() const;
  std::pair<int, int> BreaksAround(int from, int offset) const;
  template <class Visit>
  int WalkPage(int start, Visit visit) const;

  std::u16string_view text;
  PageGeometry geometry;
  /// In ascending order.
  std::vector<int> chapterStarts;
  /// The page that `Keep` holds: its start and end.
  std::optional<std::pair<int, int>> kept;
  std::vector<int> starts;
  int characterCount = 0;
  /// Where the next page begins: the text before it is cut.
  int cutTo = 0;
  /// The share of the book that the text holds, while it grows.
  double madeShare = 1;
  bool isTextWhole = true;
};
