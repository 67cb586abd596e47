#include "engine/media/picture.h"

#include <gmock/gmock.h>

#include "engine/media/picture_size.h"

namespace {

constexpr Pixel kRed{255, 0, 0, 255};

TEST(PictureTest, SurvivesEncoding) {
  Picture picture(17, 9, kRed);
  EXPECT_NEAR(Picture::Decode(picture.EncodeJpeg()).At(16, 8).r, 255, 4);
  picture.At(3, 1) = {10, 20, 30, 40};
  EXPECT_EQ(Picture::Decode(picture.EncodePng()), picture);
}

TEST(PictureTest, BrokenBytesGiveAnErrorThatNamesTheFile) {
  for (const std::string& bytes : {std::string(), std::string("hello"), Picture(64, 64).EncodePng().substr(0, 50)}) {
    EXPECT_THAT([&] { Picture::Decode(bytes, "cover.png"); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("cover.png")));
  }
}

TEST(PictureTest, AHugePictureIsRefusedByItsHeader) {
  const std::string png = Picture(1, 1).EncodePng().replace(16, 8, std::string("\0\0\x30\0\0\0\x30\0", 8));
  std::string jpeg = Picture(17, 9).EncodeJpeg();
  EXPECT_EQ(JpegSize(jpeg), Vec2(17, 9));
  jpeg.replace(jpeg.find("\xFF\xC0") + 5, 4, std::string("\x30\0\x30\0", 4));
  for (const std::string& bytes : {png, jpeg}) {
    EXPECT_THAT([&] { Picture::Decode(bytes); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("too large")));
  }
}

TEST(PictureTest, ShrinkingAveragesWithoutBleedingHiddenColour) {
  Picture picture(2, 2, {0, 255, 0, 0});
  picture.At(0, 0) = kRed;
  EXPECT_EQ(picture.Scaled(1, 1).At(0, 0), (Pixel{255, 0, 0, 64}));
}

TEST(PictureTest, CroppingPastTheEdgeIsTransparent) {
  const Picture part = Picture(2, 2, kRed).Cropped({1, -1, 2, 2});
  EXPECT_THAT(std::vector(part.Pixels().begin(), part.Pixels().end()),
              testing::ElementsAre(Pixel{}, Pixel{}, kRed, Pixel{}));
}

}  // namespace
