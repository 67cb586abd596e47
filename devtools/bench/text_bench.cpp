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
    page += unit == u'字' ? static_cast<char16_t>(kFirstCharacter + (number * kPageLength + i) * kStride % kVocabulary)
                          : unit;
  }
  return page;
}

const Benchmark kPageLayout("page-layout", [] {
  const TemporaryFolder data;
  const Engine engine({.dataFolder = data.Path(), .contentFolder = VELORIN_CONTENT_FOLDER});
  std::vector<double> times;
  for (int number = 0; number < kPageCount; ++number) {
    const std::u16string page = MakePage(number);
    times.push_back(MillisecondsOf([&] { LayOutText(page, {.fontSize = 50, .wrap = TextWrap::Anywhere}, kPage); }));
  }
  Report("page_layout_p99", Percentile(times, 99), "ms", 0.5);
});

}  // namespace
