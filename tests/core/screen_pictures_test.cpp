#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>

#include "activities/reading_star/reading_star_node.h"
#include "core/screens/node_manager.h"
#include "engine/media/picture_decoders.h"
#include "server/system/picture_header.h"
#include "tests/corpus/picture_bombs.h"
#include "tests/support/allocations.h"
#include "tests/support/seeding.h"

namespace {

constexpr int kGuests = 20;

/// Pictures of every shape that the server takes, as others may upload them: the heaviest it keeps, noise of any
/// size in either format, clear or not, a line of pixels, a progressive photo as large as a camera's; those that the
/// server takes.
std::vector<std::string> AnyTakenPictures(std::mt19937& random) {
  std::vector<std::string> pictures;
  for (const picture_bombs::Bomb& heavy : picture_bombs::HeavyAvatars()) pictures.push_back(heavy.bytes);
  pictures.push_back(picture_bombs::JpegOf({.width = 4096, .height = 3072, .isProgressive = true, .grain = 2}));
  pictures.push_back(Picture(4096, 1, {30, 200, 90, 255}).EncodePng());
  pictures.push_back(Picture(1, 1).EncodePng());
  while (pictures.size() < 12) {
    const int width = 1 + int(random() % 2048), height = 1 + int(random() % 2048);
    pictures.push_back(pictures.size() % 2 ? picture_bombs::JpegOf({.width = width, .height = height, .grain = 60})
                                           : Picture(width, height, {200, 60, 40, 100}).EncodePng());
  }
  // What takes too long on a slow machine is refused there, and so is not among them.
  std::erase_if(pictures, [](const std::string& picture) {
    try {
      server::KeepPicture(picture);
      return false;
    } catch (const std::runtime_error&) {
      return true;
    }
  });
  EXPECT_GE(pictures.size(), 10u);
  return pictures;
}

/// The most that the process held above what it held before the script, while it ran.
int64_t MostAddedBy(Driver& driver, const std::string& script) {
#ifdef VELORIN_SANITIZED
  Allocations allocations;
  const int64_t before = Allocations::now;
  allocations.Reset();
  driver.Run(script);
  return Allocations::most - before;
#else
  driver.Run(script);
  return 0;
#endif
}

/// Each screen that shows others' pictures holds them, each its file fetched and its pixels, within the budget of
/// one picture's decode, whatever shapes the server took of its twenty guests' avatars or of its photos: what each
/// adds over the same screen of plain avatars stays within it.
TEST(ScreenPicturesTest, AnyTwentyAvatarsOrPhotosTheServerTakesStayWithinTheScreensBudget) {
  constexpr int64_t kBudget = picture_decoders::kMostWorkingBytes;
  std::mt19937 random(17);
  const std::vector<std::string> pictures = AnyTakenPictures(random);
  const std::string plain = Picture(256, 256, {230, 190, 160, 255}).EncodePng();
  std::vector<std::string> drawn;
  for (int guest = 0; guest < kGuests; ++guest) drawn.push_back(pictures[random() % pictures.size()]);
  const seeding::AvatarOf any = [&](int guest) { return drawn[guest]; };
  const seeding::AvatarOf plainly = [&](int) { return plain; };

  struct Screen {
    std::string name;
    std::function<void(Driver&, const seeding::AvatarOf&)> seed;
    std::string script;
  };
  const std::vector<Screen> screens = {
      {"the streak ranking",
       [](Driver& driver, const seeding::AvatarOf& avatarOf) {
         seeding::StreakRanking(driver, "13800000001", avatarOf, kGuests);
       },
       "tap TrainPanel/rankBtn\ntap \"连续训练\"\nsee continueTrainInfo/\"小读者0\"\nwait 3\n"
       "drag 540 1500 540 500 0.3\nwait 3"},
      {"an article's comments",
       [](Driver& driver, const seeding::AvatarOf& avatarOf) {
         seeding::ArticleComments(driver, "13800000001", avatarOf, kGuests);
       },
       "tap btnCourse\ntap moreArticle\ntap allList/\"眼睛的小跳跃\"\ntap commentBtn\n"
       "see CommentFunctionNode/\"小读者19\"\nwait 3\ndrag 540 1500 540 500 0.3\nwait 3"},
      {"the reading star",
       [](Driver& driver, const seeding::AvatarOf& avatarOf) {
         // Its nine photos of one of the shapes.
         seeding::ReadingStar(driver, "13800000001", avatarOf(kGuests - 1), 9);
         driver.Run("server clock 20 days");
       },
       "tap btnReader\ntap btnCourse\ntap readingStarBanner\nsee putOut/\"我的读书角\"\nwait 3\n"
       "tap putOut/thisPics[0]\nsee showAllImage\nwait 2\ndrag 900 960 180 960 0.3\nwait 2"},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    const auto cost = [&](const seeding::AvatarOf& avatarOf) {
      Driver driver;
      driver.Run("signin 13800000001");
      screen.seed(driver, avatarOf);
      const int64_t added = MostAddedBy(driver, screen.script);
      driver.Run("audit");
      if (screen.name == "the reading star") {
        const PictureBudget& photos = NodeManager::GetNode<ReadingStarNode>()->Photos();
        EXPECT_LE(photos.BytesHeld(), photos.MostBytes());
      }
      return added;
    };
    const int64_t ofPlain = cost(plainly), ofAny = cost(any);
    fmt::print("{}: {:.1f} MB of plain avatars, {:.1f} MB of any\n", screen.name, ofPlain / 1e6, ofAny / 1e6);
    EXPECT_LE(ofAny - ofPlain, kBudget);
  }
}

}  // namespace
