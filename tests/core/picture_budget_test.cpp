#include "core/media/picture_budget.h"

#include <random>

#include "core/constants/global_variable_utils.h"
#include "core/misc_utils.h"
#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "tests/net/net_test.h"

namespace {

class PictureBudgetTest : public NetTest {
 protected:
  /// A picture kept on the device, as one fetched before is, so that showing it fetches nothing.
  std::string Kept(const Picture& picture) {
    const std::string address = "http://127.0.0.1:9/photo" + std::to_string(kept++);
    Files::Write(GlobalVariableUtils::SpriteFolderPath() + MiscUtils::MD5Encrypt32Small(address), picture.EncodePng());
    return address;
  }

  [[nodiscard]] bool Arrived(const PictureBudget& budget) {
    return Eventually([&] { return budget.PicturesComing() == 0; });
  }

  static uint64_t BytesShown(const std::vector<Ref<Image>>& images) {
    uint64_t bytes = 0;
    for (const Ref<Image>& image : images) {
      if (const SpritePtr& sprite = image->GetSprite())
        bytes += uint64_t(sprite->GetTexture()->Width()) * sprite->GetTexture()->Height() * sizeof(Pixel);
    }
    return bytes;
  }

  int kept = 0;
};

/// However many photos a screen is given, of whatever sizes and shown again in whatever order, what it holds stays
/// within its budget, counted by the pixels that its images show; what it let go no image shows, and what was shown
/// last is there.
TEST_F(PictureBudgetTest, WhatIsHeldStaysWithinTheBudgetHoweverManyPicturesAreShown) {
  constexpr uint64_t kBudget = 1 << 20;
  constexpr int kPhotos = 30;
  std::mt19937 random(3);
  // Room for four files of flat colours on their way.
  PictureBudget budget(kBudget, kBudget / 4);
  std::vector<std::string> addresses;
  std::vector<Ref<Image>> images;
  for (int i = 0; i < kPhotos; ++i) {
    const int width = 40 + static_cast<int>(random() % 400), height = 40 + static_cast<int>(random() % 300);
    addresses.push_back(Kept(Picture(width, height, {200, 100, 50, 255})));
    images.push_back(Make<Image>());
  }
  for (int show = 0; show < 3 * kPhotos; ++show) {
    // Some at once, as a page of them is, and some alone.
    const int from = static_cast<int>(random() % kPhotos), count = 1 + static_cast<int>(random() % 4);
    for (int i = from; i < std::min(kPhotos, from + count); ++i)
      budget.Show(images[i], addresses[i], Picture::kLargestDrawnSide);
    ASSERT_TRUE(Arrived(budget));
    EXPECT_LE(budget.BytesHeld(), kBudget);
    EXPECT_EQ(budget.BytesHeld(), BytesShown(images));
    EXPECT_TRUE(images[std::min(kPhotos, from + count) - 1]->GetSprite()) << "the photo shown last";
  }
  EXPECT_GT(budget.PicturesHeld(), 1);

  // The screen lets go of one, and of all with it.
  budget.Forget(images[0]);
  EXPECT_FALSE(images[0]->GetSprite());
  for (const Ref<Image>& image : images) image->Host()->Destroy();
  RunFrames();
  budget.Show(Make<Image>(), addresses[1], Picture::kLargestDrawnSide);
  ASSERT_TRUE(Arrived(budget));
  EXPECT_EQ(budget.PicturesHeld(), 1);
}

/// A photo is decoded no larger than it is drawn, and counted as it is held, shaped; one shown again on its image
/// is not fetched again, and an image asked for another photo drops the answer for the first.
TEST_F(PictureBudgetTest, APhotoIsHeldAsDrawnAndTheLastAskOfAnImageWins) {
  PictureBudget budget;
  const std::string photo = Kept(Picture(2000, 1500)), other = Kept(Picture(30, 20));
  const Ref<Image> image = Make<Image>();
  int shown = 0;
  const auto cut = [](const Picture& picture) { return picture.Cropped({0, 0, 100, 100}); };
  budget.Show(image, photo, 300, cut, [&] { ++shown; });
  ASSERT_TRUE(Arrived(budget));
  EXPECT_EQ(image->GetSprite()->Size(), Vec2(100, 100));
  EXPECT_EQ(budget.BytesHeld(), 100u * 100 * sizeof(Pixel));

  const Ref<Image> wide = Make<Image>();
  budget.Show(wide, photo, 300);
  ASSERT_TRUE(Arrived(budget));
  EXPECT_EQ(wide->GetSprite()->Size(), Vec2(400, 300)) << "reduced by 5, its shorter side still 300";

  budget.Show(image, photo, 300, cut, [&] { ++shown; });
  EXPECT_EQ(shown, 2) << "at once, from what is held";

  budget.Show(image, photo, 1280);
  budget.Show(image, other, 1280);
  ASSERT_TRUE(Arrived(budget));
  EXPECT_EQ(image->GetSprite()->Size(), Vec2(30, 20));
  EXPECT_EQ(budget.BytesHeld(), (30u * 20 + 400 * 300) * sizeof(Pixel));
}

}  // namespace
