// What the costliest of the books made to cost their reader too much takes of an import: each is examined, and read
// whole if it can be, as a book of the device is.
#include <fmt/format.h>

#include <filesystem>

#include "devtools/bench/bench.h"
#include "devtools/bench/memory.h"
#include "engine/io/files.h"
#include "reading/books/book_loader.h"
#include "tests/corpus/book_bombs.h"
#include "tests/support/temporary_folder.h"

namespace {

constexpr double kPeakBudgetMegabytes = 64, kSecondsBudget = 1;

const Benchmark kBookBombs("book-bombs", [] {
  const TemporaryFolder folder;
  const std::vector<bombs::Bomb> all = bombs::All();
  double mostMegabytes = 0, mostSeconds = 0;
  for (const bombs::Bomb& bomb : all) {
    if (!bomb.isBook) continue;
    const auto file = folder.Path() / "bomb.epub";
    Files::Write(file, bomb.bytes);
    ForgetPeak();
    const double before = ResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    std::string outcome = "imported";
    try {
      const BookExamination examination = BookLoader::Examine(file);
      if (examination.whyUnreadable.empty()) {
        BookLoader::Read(file);
      } else {
        outcome = "refused";
      }
    } catch (const std::exception&) {
      outcome = "refused as it was read";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double megabytes = (PeakBytes() - before) / 1e6;
    fmt::print("({}, {} kB: {}, {:.1f} MB at its peak, {:.2f} s)\n", bomb.name, bomb.bytes.size() / 1000, outcome,
               megabytes, seconds);
    mostMegabytes = std::max(mostMegabytes, megabytes);
    mostSeconds = std::max(mostSeconds, seconds);
  }
  Report("book_bombs_peak", mostMegabytes, "MB", kPeakBudgetMegabytes);
  Report("book_bombs_seconds", mostSeconds, "s", kSecondsBudget);
});

}  // namespace
