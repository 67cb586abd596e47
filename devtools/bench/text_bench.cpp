/*
 * Times the layout of 500 generated pages, about 400 UTF-16 units each, in two benchmarks: Chinese
 * prose wrapped anywhere, and mixed right-to-left text wrapped at words. Each page is a pure
 * function of its number, so every run lays out the same text. An engine stands for the whole
 * loop, so starting it is not timed.
 */
#include <build_paths.h>

#include "devtools/bench/bench.h"
#include "engine/engine.h"
#include "engine/text/text_layout.h"
#include "tests/support/temporary_folder.h"

namespace {

constexpr size_t kPageLength = 400;
constexpr int kPageCount = 500;
constexpr Rect kPage{0, 0, 900, 1900};

/// Prose whose characters differ from page to page, so that some are new to the fonts, as they are in a book.
std::u16string MakePage(int number) {
  constexpr char16_t kFirstCharacter = u'一';
  constexpr int kVocabulary = 3500, kStride = 37;
  constexpr std::u16string_view kPattern =
      u"　　字字字字字字，字字字字字字字字字字字。字字字：“字字字字字字字——字字字字字字字字！”\n";
  std::u16string page;
  for (size_t i = 0; i < kPageLength; ++i) {
    const char16_t unit = kPattern[i % kPattern.size()];
    // The stride shares no factor with the vocabulary, so 3500 successive positions give 3500
    // different characters. At i = 2, page 0 takes offset 74 and page 1 takes 402 * 37 % 3500 =
    // 874. Page 35 repeats page 0.
    page += unit == u'字' ? static_cast<char16_t>(kFirstCharacter + (number * kPageLength + i) * kStride % kVocabulary)
                          : unit;
  }
  return page;
}

const Benchmark kPageLayout("page-layout", [] {
  const TemporaryFolder data;
  // Declared after the folder, so it is destroyed before it.
  const Engine engine({.dataFolder = data.Path(), .contentFolder = VELORIN_CONTENT_FOLDER});
  std::vector<double> times;
  for (int number = 0; number < kPageCount; ++number) {
    const std::u16string page = MakePage(number);
    // Only the layout is inside the timed call; the page is built before it.
    times.push_back(MillisecondsOf([&] { LayOutText(page, {.fontSize = 50, .wrap = TextWrap::Anywhere}, kPage); }));
  }
  Report("page_layout_p99", Percentile(times, 99), "ms", 0.5);
});

/// A page of Arabic and Hebrew words, which are shaped and set from the right, with some Latin between them.
std::u16string MakeRightToLeftPage(int number) {
  constexpr std::u16string_view kWords[] = {u"تعيش", u"جدتي",   u"في",     u"بيت",     u"صغير",  u"قرب",     u"البحر،",
                                            u"סבתא", u"שלי",    u"גרה",    u"בבית",    u"קטן",   u"ליד",     u"הים.",
                                            u"2023", u"(page)", u"الزهور", u"الحديقة", u"ספרים", u"ولقراءة", u"أخضر"};
  constexpr int kStride = 7;
  std::u16string page;
  // Whole words are added, so a page may end slightly past the length.
  for (size_t i = 0; page.size() < kPageLength; ++i) {
    // With 21 words, a stride of 7 moves down one row: page 0 cycles through words 0, 7 and 14,
    // page 1 through 1, 8 and 15.
    page += kWords[(number * kPageLength + i * kStride) % std::size(kWords)];
    page += i % 12 == 11 ? u'\n' : u' ';
  }
  return page;
}

const Benchmark kRightToLeftLayout("page-layout-right-to-left", [] {
  const TemporaryFolder data;
  const Engine engine({.dataFolder = data.Path(), .contentFolder = VELORIN_CONTENT_FOLDER});
  std::vector<double> times;
  for (int number = 0; number < kPageCount; ++number) {
    const std::u16string page = MakeRightToLeftPage(number);
    times.push_back(MillisecondsOf([&] { LayOutText(page, {.fontSize = 50, .wrap = TextWrap::Words}, kPage); }));
  }
  Report("page_layout_right_to_left_p99", Percentile(times, 99), "ms", 1);
});

}  // namespace
