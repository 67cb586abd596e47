#include "engine/media/picture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <png.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/io/files.h"
#include "engine/media/picture_decoders.h"
#include "tests/corpus/picture_bombs.h"
#include "tests/support/allocations.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace std::literals;

constexpr Pixel kRed{255, 0, 0, 255};

TEST(PictureTest, SurvivesEncoding) {
  Picture picture(17, 9, kRed);
  EXPECT_NEAR(Picture::Decode(picture.EncodeJpeg()).At(16, 8).r, 255, 4);
  picture.At(3, 1) = {10, 20, 30, 40};
  EXPECT_EQ(Picture::Decode(picture.EncodePng()), picture);
}

TEST(PictureTest, BrokenBytesGiveAnErrorThatNamesTheFile) {
  // A chunk after the header that claims more bytes than the file has left, as in a download cut short.
  const std::string cutChunk = Picture(8, 8).EncodePng().insert(33, "\0\0\x0E\x09pHYs"sv);
  // A WebP whose length reads as the start of a vector drawing, which is no format that is read.
  const std::string drawingInWebp(
      "RIFF<svgWEBPVP8 \x84\0\0\0\x90\x02\0\x9d\x01\x2a\x08\0\x08\0\0\xc0\0\0\x01\x56\xd1\0\0IE", 41);
  for (const std::string& bytes :
       {std::string(), std::string("hello"), Picture(64, 64).EncodePng().substr(0, 50), cutChunk, drawingInWebp}) {
    EXPECT_THAT([&] { Picture::Decode(bytes, "cover.png"); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("cover.png")));
  }
}

/// The smallest of each format: one white pixel.
const std::string kGif("GIF89a\1\0\1\0\x80\0\0\xFF\xFF\xFF\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 35);
const std::string kBmp = std::string("BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0", 30) +
                         std::string(24, '\0') + std::string("\xFF\xFF\xFF\0", 4);

TEST(PictureTest, AColourThatStandsForTransparencyReadsAsClear) {
  // Red and blue, without alpha, and red named transparent.
  const std::string keyed(
      "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x02\0\0\0\x01\x08\x02\0\0\0\x7B\x40\xE8\xDD\0\0\0\x06tRNS\0\xFF\0\0\0\0"
      "\xA4\xC2\xC0\x1D\0\0\0\x0DIDAT\x78\x9C\x63\xF8\xCF\0\x04\xFF\x01\x07\0\x01\xFF\xE2\x23\x9E\x59\0\0\0\0IEND\xAE"
      "\x42\x60\x82",
      88);
  const Picture picture = Picture::Decode(keyed);
  EXPECT_EQ(picture.At(0, 0).a, 0);
  EXPECT_EQ(picture.At(1, 0), (Pixel{0, 0, 255, 255}));
}

/// A GIF of 16 by 16 whose codes of 9 bits, after a clear, begin with 300, no colour and no entry, so that entry 258
/// is made on 300; once entry 300 is made on 258, the last code sends the decoder round the two for ever.
std::string LoopingGif() {
  std::vector<int> codes = {256, 300, 258};
  codes.insert(codes.end(), 40, 0);
  codes.insert(codes.end(), {258, 0, 258, 257});
  std::string data;
  uint32_t held = 0;
  int bits = 0;
  for (const int code : codes) {
    for (held |= static_cast<uint32_t>(code) << bits, bits += 9; bits >= 8; held >>= 8, bits -= 8)
      data += static_cast<char>(held & 0xFF);
  }
  if (bits > 0) data += static_cast<char>(held);
  std::string gif("GIF89a\x10\0\x10\0\xF7\0\0", 13);
  gif += std::string(3 * 256, '\x40');
  gif += std::string(",\0\0\0\0\x10\0\x10\0\0\x08", 11);
  for (size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    gif += static_cast<char>(block.size()) + block;
  }
  return gif + std::string("\0;", 2);
}

TEST(PictureTest, EveryFormatIsReadAndAHugeOneIsRefusedByItsHeader) {
  EXPECT_EQ(Picture::Decode(kGif).At(0, 0), (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(Picture::Decode(kBmp).At(0, 0), (Pixel{255, 255, 255, 255}));
  const auto header = [](std::string_view prefix, size_t size = 30) {
    return std::string(prefix) + std::string(size - prefix.size(), '\0');
  };
  std::string jpeg = Picture(17, 9).EncodeJpeg();
  EXPECT_EQ(Picture::Decode(jpeg).Size(), glm::ivec2(17, 9));
  jpeg.replace(jpeg.find("\xFF\xC0") + 5, 4, std::string("\x30\0\x30\0", 4));
  // A header whose check sum no longer fits is refused for that.
  EXPECT_THAT(
      [&] { Picture::Decode(Picture(1, 1).EncodePng().replace(16, 8, std::string("\0\0\x30\0\0\0\x30\0", 8))); },
      testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("CRC")));
  const std::vector<std::string> bombs = {
      jpeg,
      std::string(kGif).replace(6, 4, "\xFF\xFF\xFF\xFF"),
      std::string(kBmp).replace(18, 8, "\xFF\x7F\0\0\xFF\x7F\0\0"sv),
      std::string(kBmp).replace(18, 8, "\xFF\x7F\0\0\x01\x80\xFF\xFF"sv),
      header("RIFF\x16\0\0\0WEBPVP8L\x0A\0\0\0\x2F\xFF\xFF\xFF\x0F"sv),
      header("RIFF\x16\0\0\0WEBPVP8X\x0A\0\0\0\0\0\0\0\xFF\x3F\0\xFF\x3F\0"sv),
      header("RIFF\x16\0\0\0WEBPVP8 \x0A\0\0\0\x10\0\0\x9D\x01\x2A\xFF\x3F\xFF\x3F"sv),
  };
  for (const std::string& bomb : bombs) {
    EXPECT_THAT([&] { Picture::Decode(bomb); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("too large")))
        << testing::PrintToString(bomb);
  }
  // A first image without rows, or without columns.
  for (const size_t side : {24, 26}) {
    EXPECT_THAT([&] { Picture::Decode(std::string(kGif).replace(side, 2, std::string(2, '\0'))); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("header")));
  }
  // Compressed codes that tie two entries of the table into a loop are refused as a defect of the image.
  EXPECT_THAT([&] { Picture::Decode(LoopingGif()); }, testing::Throws<std::runtime_error>());
  // Formats that are not read are refused before any decoder guesses at them, such as a TIFF.
  EXPECT_THAT([&] { Picture::Decode(header("II*\0\x08\0\0\0"sv, 60)); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("format")));
  EXPECT_THAT([&] { Picture::Decode(Picture(64, 32).EncodePng(), "avatar", 48); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("too large")));
}

/// A BMP of noise, 24 bits a pixel, its rows from the bottom.
std::string BmpOf(int width, int height) {
  const auto word = [](uint32_t number) {
    return std::string{char(number & 0xFF), char(number >> 8 & 0xFF), char(number >> 16 & 0xFF), char(number >> 24)};
  };
  const uint32_t row = (uint32_t(width) * 3 + 3) & ~3u, pixels = row * uint32_t(height);
  std::string bmp = "BM" + word(54 + pixels) + word(0) + word(54) + word(40) + word(uint32_t(width)) +
                    word(uint32_t(height)) + std::string("\1\0\x18\0", 4) + word(0) + word(pixels) + word(2835) +
                    word(2835) + word(0) + word(0);
  uint32_t noise = 1;
  for (uint32_t i = 0; i < pixels; ++i) bmp += char((noise = noise * 1664525 + 1013904223) >> 24);
  return bmp;
}

// A picture picked on the phone is mapped while it is decoded, and another program may cut it short or write over it
// meanwhile: whatever the moment, the decode never faults, and gives the picture as it was, or is refused, naming the
// file, never a picture of zeros or of another's bytes.
TEST(PictureTest, APictureCutShortOrWrittenOverWhileItIsDecodedIsRefused) {
  const TemporaryFolder folder;
  const std::filesystem::path path = folder.Path() / "picked";
  const std::vector<std::pair<std::string, std::string>> pictures = {
      {"bmp", BmpOf(2000, 1500)},
      {"webp", picture_bombs::LossyWebpOf(2400, 1800)},
      {"jpeg", picture_bombs::JpegOf({.width = 3000, .height = 2000, .grain = 60})},
  };
  int refused = 0, moments = 0;
  for (const auto& [name, bytes] : pictures) {
    Files::Write(path, bytes);
    const auto startedAt = std::chrono::steady_clock::now();
    const Picture whole = Picture::DecodeFile(path, Picture::kLongestSide, 1280);
    const auto took = std::chrono::steady_clock::now() - startedAt;
    for (const double share : {0.2, 0.5, 0.8}) {
      for (const bool isWrittenOver : {false, true}) {
        SCOPED_TRACE(fmt::format("{} {} at {}", name, isWrittenOver ? "written over" : "cut short", share));
        Files::Write(path, bytes);
        std::thread other([&] {
          std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(took * share));
          if (isWrittenOver) {
            // In place, as another program would: not replaced in one step.
            std::ofstream file(path, std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(std::streamoff(bytes.size() / 3));
            file << std::string(bytes.size() - bytes.size() / 3, '\0');
          } else {
            std::filesystem::resize_file(path, bytes.size() / 3);
          }
        });
        try {
          EXPECT_TRUE(Picture::DecodeFile(path, Picture::kLongestSide, 1280) == whole) << "the picture as it was";
        } catch (const std::runtime_error& error) {
          ++refused;
          EXPECT_THAT(error.what(), testing::StartsWith(path.string() + ": not a readable picture"));
        }
        other.join();
        ++moments;
      }
    }
  }
  EXPECT_GE(refused, moments / 2) << "the moments fell during the decodes";
}

// A GIF is its logical screen: what its first image leaves uncovered is clear, and what of it lies past the screen
// is left out.
TEST(PictureTest, AGifIsItsScreenWithTheFirstImageOnIt) {
  const Picture corner = Picture::Decode(std::string(kGif).replace(6, 4, "\2\0\2\0"sv).replace(20, 4, "\1\0\1\0"sv));
  EXPECT_EQ(corner.Size(), glm::ivec2(2, 2));
  EXPECT_EQ(corner.At(1, 1), (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(corner.At(0, 0), Pixel{});
  const Picture past = Picture::Decode(std::string(kGif).replace(20, 4, "\1\0\0\0"sv));
  EXPECT_EQ(past, Picture(1, 1));
}

/// A JPEG whose first bytes after its start read, to a walker of segments, as one that leads into an APP1 holding the
/// frame header of a small picture, while its own decoder takes them for stray bytes and decodes the true frame.
std::string LyingJpeg(const std::string& jpeg) {
  const std::string smallFrame("\xFF\xC0\0\x11\x08\0\x10\0\x10\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 19);
  return jpeg.substr(0, 2) + std::string("\xFF\0\0\x08\xFF\xE1\0\x17\0\0", 10) + smallFrame + jpeg.substr(2);
}

TEST(PictureTest, AJpegThatTwoReadersWouldSizeApartIsRefused) {
  const std::string jpeg = Picture(40, 24, kRed).EncodeJpeg();
  std::string twoFrames = jpeg;
  twoFrames.insert(twoFrames.size() - 2, jpeg.substr(jpeg.find("\xFF\xC0"), 19));
  for (const std::string& bytes : {LyingJpeg(jpeg), twoFrames}) {
    EXPECT_THAT([&] { Picture::Decode(bytes, "cover.jpg"); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("cover.jpg")));
  }
}

/// The picture as an interlaced PNG: its seven passes, each a picture of its own, one after another.
std::string InterlacedPng(const Picture& picture) {
  std::string rows;
  for (int pass = 0; pass < 7; ++pass) {
    const uint32_t columns = PNG_PASS_COLS(picture.Width(), pass), passRows = PNG_PASS_ROWS(picture.Height(), pass);
    for (uint32_t row = 0; columns > 0 && row < passRows; ++row) {
      rows += '\0';
      for (uint32_t column = 0; column < columns; ++column) {
        const Pixel pixel = picture.At(static_cast<int>(PNG_COL_FROM_PASS_COL(column, pass)),
                                       static_cast<int>(PNG_ROW_FROM_PASS_ROW(row, pass)));
        rows += std::string{char(pixel.r), char(pixel.g), char(pixel.b), char(pixel.a)};
      }
    }
  }
  return png_bytes::PngOf(picture.Width(), picture.Height(), true, png_bytes::Deflated(rows));
}

// Far larger than it is drawn, a picture is decoded smaller by a whole factor, keeping its colours where they lie.
TEST(PictureTest, APictureIsDecodedNoLargerThanItIsDrawn) {
  Picture halves(640, 400, {0, 0, 255, 255});
  for (int y = 0; y < halves.Height(); ++y) {
    for (int x = 0; x < halves.Width() / 2; ++x) halves.At(x, y) = kRed;
  }
  struct Case {
    std::string bytes;
    int drawnSide;
    glm::ivec2 size;
  };
  const std::string png = halves.EncodePng(), jpeg = halves.EncodeJpeg(95), interlaced = InterlacedPng(halves);
  EXPECT_EQ(Picture::Decode(interlaced), halves);
  for (const Case& test : {Case{png, 0, {640, 400}}, Case{png, 100, {160, 100}}, Case{png, 130, {213, 133}},
                           Case{interlaced, 100, {160, 100}}, Case{interlaced, 130, {213, 133}},
                           Case{jpeg, 100, {160, 100}}, Case{jpeg, 130, {320, 200}}, Case{jpeg, 20, {80, 50}}}) {
    const Picture picture = Picture::Decode(test.bytes, "picture", Picture::kLongestSide, test.drawnSide);
    EXPECT_EQ(picture.Size(), test.size) << test.drawnSide;
    EXPECT_NEAR(picture.At(1, 1).r, 255, 4);
    EXPECT_NEAR(picture.At(picture.Width() - 2, picture.Height() - 2).b, 255, 4);
  }
}

/// A small file may claim a picture of billions of bytes; decoding it, refused or not, stays within one budget.
TEST(PictureTest, EveryDecodeStaysWithinTheBudget) {
#ifndef VELORIN_SANITIZED
  GTEST_SKIP() << "the allocations are counted by the sanitizer";
#else
  // A GIF of 16 by 16 whose first image is 8192 by 8192.
  const std::string gifOfHugeImage = std::string(kGif).replace(6, 4, "\x10\0\x10\0"sv).replace(24, 4, "\0\x20\0\x20"sv);
  // An interlaced PNG of 8192 by 8192 whose data run out after 8 KB.
  const std::string interlaced =
      png_bytes::PngOf(8192, 8192, true, png_bytes::Deflated(std::string(8 << 20, '\0')).substr(0, 8 << 10));
  // A BMP that claims 8192 by 8192.
  const std::string hugeBmp = (std::string(kBmp).replace(18, 8, "\0\x20\0\0\0\x20\0\0"sv) + std::string(96, '\0'));
  // A WebP whose extended header names an animated canvas of 8192 by 8192.
  std::string animatedWebp("RIFF\x54\0\0\0WEBPVP8X\x0A\0\0\0\x02\0\0\0\xFF\x1F\0\xFF\x1F\0ANIM\x06\0\0\0", 38);
  animatedWebp += std::string(6, '\0') + std::string("ANMF\x28\0\0\0", 8) + std::string(40, '\0');
  // A PNG of 64 by 64 whose data inflate to 512 MB: its rows, then far more, which no row asks for.
  std::string inflatingPng = png_bytes::InflatingPng(64, 512);
  // The check sum of its data is wrong as well, which only a reader that goes on past the image finds: the image is
  // read whole without it. It stands before the last chunk, of twelve bytes.
  inflatingPng[inflatingPng.size() - 13] ^= 1;

  struct Case {
    const char* name;
    const std::string& bytes;
  };
  Allocations allocations;
  for (const Case& test : {Case{"gif", gifOfHugeImage}, Case{"interlaced png", interlaced}, Case{"bmp", hugeBmp},
                           Case{"animated webp", animatedWebp}, Case{"inflating png", inflatingPng}}) {
    for (const int drawnSide : {0, Picture::kLargestDrawnSide}) {
      allocations.Reset();
      std::string outcome = "decoded";
      try {
        const Picture picture = Picture::Decode(test.bytes, test.name, Picture::kLongestSide, drawnSide);
        outcome += fmt::format(" {}x{}", picture.Width(), picture.Height());
      } catch (const std::runtime_error& error) {
        outcome = error.what();
      }
      EXPECT_LE(allocations.MostSinceReset(), int64_t{picture_decoders::kMostWorkingBytes + (20 << 20)})
          << test.name << " " << drawnSide << ": " << outcome;
    }
  }
  // Its data end within the first row.
  EXPECT_THAT([&] { Picture::Decode(gifOfHugeImage); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("EOF")));
  EXPECT_EQ(Picture::Decode(inflatingPng), Picture(64, 64, {255, 255, 255, 255}));
  EXPECT_THAT([&] { Picture::Decode(hugeBmp); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("too large")));
  EXPECT_THAT([&] { Picture::Decode(animatedWebp); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("animated")));
#endif
}

TEST(PictureTest, ShrinkingAveragesWithoutBleedingHiddenColour) {
  Picture picture(2, 2, {0, 255, 0, 0});
  picture.At(0, 0) = kRed;
  EXPECT_EQ(picture.Scaled(1, 1).At(0, 0), (Pixel{255, 0, 0, 64}));
}

// Far smaller, it is halved first: the colours stay where they lay, and fine detail averages as before.
TEST(PictureTest, ShrinkingFarKeepsTheAverageAndWhereColoursLie) {
  struct Case {
    glm::ivec2 from, to;
  };
  for (const Case& test : {Case{{384, 384}, {68, 68}}, Case{{400, 300}, {48, 31}}, Case{{385, 192}, {70, 40}}}) {
    Picture stripes(test.from.x, test.from.y), halves(test.from.x, test.from.y, {0, 0, 255, 255});
    for (int y = 0; y < test.from.y; ++y) {
      for (int x = 0; x < test.from.x; ++x) {
        stripes.At(x, y) = (x + y) % 2 ? kRed : Pixel{};
        if (x < test.from.x / 2) halves.At(x, y) = kRed;
      }
    }
    const Picture averaged = stripes.Scaled(test.to.x, test.to.y), split = halves.Scaled(test.to.x, test.to.y);
    for (int y = 0; y < test.to.y; ++y) {
      for (int x = 0; x < test.to.x; ++x) {
        EXPECT_NEAR(averaged.At(x, y).a, 128, 2) << x << "," << y;
        EXPECT_EQ(averaged.At(x, y).r, 255);
        // Only the column across the middle mixes the two.
        if (std::abs(2 * x + 1 - test.to.x) <= 1) continue;
        EXPECT_EQ(split.At(x, y), x < test.to.x / 2 ? kRed : (Pixel{0, 0, 255, 255})) << x << "," << y;
      }
    }
  }
}

// Halving has a quicker road for opaque pixels, which must round as the others do.
TEST(PictureTest, HalvingRoundsTheAverageToTheNearest) {
  struct Case {
    std::array<uint8_t, 4> reds;
    uint8_t alpha, red;
  };
  for (const Case& test : {Case{{0, 1, 1, 1}, 255, 1}, Case{{1, 1, 0, 0}, 255, 1}, Case{{0, 0, 0, 1}, 255, 0},
                           Case{{255, 255, 255, 254}, 255, 255}, Case{{0, 1, 1, 1}, 254, 1}, Case{{1, 1, 0, 0}, 254, 1},
                           Case{{0, 0, 0, 1}, 254, 0}}) {
    Picture picture(4, 2, {0, 0, 0, test.alpha});
    for (int i = 0; i < 4; ++i) picture.At(2 + i % 2, i / 2).r = test.reds[i];
    const Picture halved = picture.Scaled(2, 1);
    EXPECT_EQ(halved.At(1, 0), (Pixel{test.red, 0, 0, test.alpha})) << int{test.reds[0]} << int{test.alpha};
    EXPECT_EQ(halved.At(0, 0), (Pixel{0, 0, 0, test.alpha}));
  }
}

TEST(PictureTest, CroppingPastTheEdgeIsTransparent) {
  const Picture part = Picture(2, 2, kRed).Cropped({1, -1, 2, 2});
  EXPECT_THAT(std::vector(part.Pixels().begin(), part.Pixels().end()),
              testing::ElementsAre(Pixel{}, Pixel{}, kRed, Pixel{}));
}

}  // namespace
