#include <gtest/gtest.h>

#include "activities/reading_star/reading_star_node.h"
#include "core/screens/node_manager.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "tests/corpus/picture_bombs.h"
#include "tests/support/seeding.h"

namespace {

/// The star's nine photos: three thumbnails, and a viewer that decodes and holds only the photo shown and those beside
/// it, however far it is swiped, all within the screen's budget, and let go of with the screen.
TEST(ReadingStarViewerTest, DecodesThePhotoShownAndItsNeighboursOnly) {
  constexpr int kPhotos = 9, kThumbnails = 3;
  Driver driver;
  driver.Run("signin 13800000001");
  const std::string photo = picture_bombs::JpegOf({.width = 1600, .height = 1200, .isProgressive = true});
  seeding::ReadingStar(driver, "13800000001", photo, kPhotos);
  driver.Run("server clock 20 days\ntap btnReader\ntap btnCourse\ntap readingStarBanner\nsee putOut/\"我的读书角\"");
  const PictureBudget& photos = NodeManager::GetNode<ReadingStarNode>()->Photos();
  const auto held = [&](int count) {
    driver.WaitFor(fmt::format("{} photos", count), [&] { return photos.PicturesComing() == 0; });
    EXPECT_EQ(photos.PicturesHeld(), count);
    EXPECT_LE(photos.BytesHeld(), photos.MostBytes());
  };
  held(kThumbnails);

  driver.Run("tap putOut/thisPics[0]\nsee showAllImage\nsee ShowCount/\"1/9\"");
  held(kThumbnails + 2);
  for (int page = 1; page < kPhotos; ++page) {
    driver.Run(fmt::format("drag 900 960 180 960 0.3\nsee ShowCount/\"{}/9\"\nwait 1", page + 1));
    held(kThumbnails + std::min(kPhotos - 1, page + 1) - std::max(0, page - 1) + 1);
  }
  driver.Run("audit");

  // What the screen held goes with it.
  const std::weak_ptr<Texture> last =
      driver.See("showAllImage/images")->GetComponent<Image>()->GetSprite()->GetTexture();
  // One press closes the viewer alone; the next, the screen.
  driver.Run("key back\ngone showAllImage\nwait 1\nsee putOut\nkey back\ngone ReadingStarNode\nwait 1");
  EXPECT_TRUE(last.expired());
}

}  // namespace
