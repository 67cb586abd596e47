#include "tests/corpus/book_bombs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ctime>

#include "engine/io/files.h"
#include "engine/io/xml.h"
#include "reading/books/book_loader.h"
#include "tests/support/allocations.h"
#include "tests/support/temporary_folder.h"

namespace {

[[maybe_unused]] double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Every bomb is read or refused as any book or document is, by importing it and then reading it whole: what that
// allocates at its peak stays within the text that it makes, and a little room beside it, and its processor time
// within the 2 s that a loading screen may take, on the sanitized code, which runs about three times slower.
TEST(BookBombsTest, EachIsReadOrRefusedWithinItsBudget) {
#ifndef VELORIN_SANITIZED
  GTEST_SKIP() << "the allocations are counted by the sanitizer";
#else
  constexpr double kMostTexts = 1.2, kMostBesideText = 48 << 20, kSanitizedSlowness = 3,
                   kMostSeconds = 2 * kSanitizedSlowness;
  Allocations allocations;
  for (const bombs::Bomb& bomb : bombs::All()) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "bomb.epub";
    if (bomb.isBook) Files::Write(file, bomb.bytes);
    allocations.Reset();
    const int64_t before = Allocations::now;
    const double start = ProcessorSeconds();
    size_t units = 0;
    std::string outcome = "read";
    try {
      if (bomb.isBook) {
        const BookExamination examination = BookLoader::Examine(file);
        outcome = examination.whyUnreadable.empty() ? "imported" : "refused: " + examination.whyUnreadable;
        if (examination.whyUnreadable.empty()) units = BookLoader::Read(file).text.size();
      } else {
        XmlElement::Parse(bomb.bytes, "bomb.xml");
      }
    } catch (const std::runtime_error& error) {
      outcome = std::string("refused: ") + error.what();
    }
    const double seconds = ProcessorSeconds() - start;
    const auto peak = static_cast<double>(Allocations::most - before);
    fmt::print("{}: {}; {:.1f} MB at its peak, {:.2f} s, {} units\n", bomb.name, outcome.substr(0, 100), peak / 1e6,
               seconds, units);
    EXPECT_LT(peak, kMostBesideText + kMostTexts * double(units * sizeof(char16_t))) << bomb.name;
    EXPECT_LT(seconds, kMostSeconds) << bomb.name;
  }
#endif
}

}  // namespace
