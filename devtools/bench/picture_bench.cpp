// What the costliest of the pictures made to cost their reader takes to decode: the most memory that any of them holds
// at once, and the longest that any takes, whole or as large as a window draws it.
#include <ctime>

#include "devtools/bench/bench.h"
#include "devtools/bench/memory.h"
#include "engine/media/picture.h"
#include "engine/media/picture_decoders.h"
#include "tests/corpus/picture_bombs.h"

namespace {

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

const Benchmark kPictureBombs("picture-bombs", [] {
  const std::vector<picture_bombs::Bomb> bombs = picture_bombs::All();
  // The libraries are loaded, and their code read, by an ordinary picture of each format first.
  for (const std::string& ordinary : {Picture(8, 8).EncodePng(), Picture(8, 8).EncodeJpeg(), picture_bombs::CutGif(8)})
    Picture::Decode(ordinary);
  double mostBytes = 0, longest = 0;
  for (const picture_bombs::Bomb& bomb : bombs) {
    for (const int drawnSide : {0, Picture::kLargestDrawnSide}) {
      ForgetPeak();
      const double before = ResidentBytes(), startedAt = ThreadMilliseconds();
      try {
        Picture::Decode(bomb.bytes, bomb.name, Picture::kLongestSide, drawnSide);
      } catch (const std::runtime_error&) {
      }
      longest = std::max(longest, ThreadMilliseconds() - startedAt);
      mostBytes = std::max(mostBytes, PeakBytes() - before);
    }
  }
  constexpr double kMegabyte = 1 << 20;
  // The budget of a decode, and what the allocator keeps of its blocks' pages beside it.
  Report("picture_bomb_peak", mostBytes / kMegabyte, "MB", picture_decoders::kMostWorkingBytes / kMegabyte + 8);
  // A decode is stopped once its time is past, at the next row or scan.
  Report("picture_bomb_time", longest, "ms",
         std::chrono::duration<double, std::milli>(picture_decoders::kLongestDecode).count() * 1.2);
});

}  // namespace
