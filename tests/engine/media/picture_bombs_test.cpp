#include "tests/corpus/picture_bombs.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <ctime>

#include "engine/media/picture.h"
#include "engine/media/picture_decoders.h"
#include "tests/support/allocations.h"

namespace {

using namespace std::literals;

std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// Every picture of the corpus of bombs decodes, or is refused, within one decode's budget: every byte that it
/// allocates, its libraries' included, as the sanitizer's allocator counts them, and the processor time that it takes.
TEST(PictureBombTest, EveryBombDecodesOrIsRefusedWithinTheBudget) {
#ifndef VELORIN_SANITIZED
  GTEST_SKIP() << "the allocations are counted by the sanitizer";
#else
  // What the libraries allocate before they can be given an allocator, and what this test keeps.
  constexpr int64_t kBeside = 1 << 20;
  Allocations allocations;
  for (const picture_bombs::Bomb& bomb : picture_bombs::All()) {
    for (const int drawnSide : {0, Picture::kLargestDrawnSide, 64}) {
      allocations.Reset();
      const auto startedAt = ThreadTime();
      std::string outcome = "decoded";
      try {
        const Picture picture = Picture::Decode(bomb.bytes, bomb.name, Picture::kLongestSide, drawnSide);
        outcome += fmt::format(" {}x{}", picture.Width(), picture.Height());
      } catch (const std::runtime_error& error) {
        outcome = error.what();
      }
      const auto took = ThreadTime() - startedAt;
      const std::string what = fmt::format("{} drawn at {}: {}", bomb.name, drawnSide, outcome);
      EXPECT_LE(allocations.MostSinceReset(), int64_t{picture_decoders::kMostWorkingBytes} + kBeside) << what;
      EXPECT_LE(took, picture_decoders::kLongestDecode + 100ms) << what;
      // What nothing shows is passed over, and the picture shown.
      if (bomb.name.starts_with("png of")) EXPECT_THAT(outcome, testing::StartsWith("decoded 64x64")) << what;
    }
  }
#endif
}

// Every format's decode is held to the clock as it goes, a WebP's too: a lossy one of 16383 by 16383 took a second.
// Given a millisecond, a picture that takes longer is refused soon after it.
TEST(PictureBombTest, EveryFormatStopsAtItsClock) {
  const Picture noise = [] {
    Picture picture(1024, 1024);
    uint32_t random = 1;
    for (Pixel& pixel : picture.Pixels()) pixel = {uint8_t((random = random * 1664525 + 1013904223) >> 24), 9, 9, 255};
    return picture;
  }();
  const std::pair<const char*, std::string> pictures[] = {
      {"lossy webp", picture_bombs::LossyWebpOf(2048, 2048)},
      {"png", noise.EncodePng()},
      {"jpeg", picture_bombs::JpegOf({.width = 4096, .height = 3072, .grain = 60})},
  };
  for (const auto& [name, bytes] : pictures) {
    ASSERT_FALSE(bytes.empty()) << name;
    const auto startedAt = ThreadTime();
    EXPECT_THAT([&] { picture_decoders::Decode(bytes, {.drawnSide = Picture::kLargestDrawnSide, .mostTime = 1ms}); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("too long")))
        << name;
    EXPECT_LT(ThreadTime() - startedAt, 100ms) << name;
  }
}

// A phone's photo, however it was written, is shown: drawn smaller, it is decoded smaller, and smaller still where its
// coefficients would not leave room for its pixels.
TEST(PictureBombTest, APhonesPhotoIsShown) {
  using picture_bombs::JpegOf;
  struct Case {
    const char* name;
    std::string bytes;
    glm::ivec2 size;
  };
  const Case cases[] = {
      {"progressive 4032 by 3024", JpegOf({.width = 4032, .height = 3024, .isProgressive = true}), {2016, 1512}},
      {"progressive 4096 by 3072", JpegOf({.width = 4096, .height = 3072, .isProgressive = true}), {1024, 768}},
      {"cmyk", JpegOf({.width = 64, .height = 64, .components = 4, .space = JCS_CMYK}), {64, 64}},
      {"baseline 4096 by 3072, a scan a component",
       JpegOf({.width = 4096, .height = 3072, .isScanPerComponent = true}),
       {1024, 768}},
      {"baseline 4096 by 3072", JpegOf({.width = 4096, .height = 3072}), {2048, 1536}},
  };
  for (const Case& test : cases) {
    const Picture picture = Picture::Decode(test.bytes, test.name, Picture::kLongestSide, Picture::kLargestDrawnSide);
    EXPECT_EQ(picture.Size(), test.size) << test.name;
    EXPECT_EQ(picture.At(0, 0).a, 255) << test.name;
  }
}

}  // namespace
