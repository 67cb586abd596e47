// What other users' pictures cost the app as it shows them: a reading star's nine phone photos, as thumbnails and then
// swiped through in the viewer, and a ranking of twenty children, and an article's twenty comments, whose avatars are
// made to cost their reader most, as the server keeps them, against the same of ordinary avatars. The app, its server
// and the driver share the process, whose peak is read.

#include <fmt/format.h>
#include <sys/resource.h>

#include "devtools/bench/bench.h"
#include "devtools/bench/memory.h"
#include "devtools/drive/driver.h"
#include "tests/corpus/picture_bombs.h"
#include "tests/support/seeding.h"

namespace {

constexpr double kMegabyte = 1 << 20;
constexpr int kPhotos = 9, kChildren = 20;
/// Budgets: the viewer's whole peak, and what the costliest avatars may add to a ranking's or an article's comments.
constexpr double kViewerPeakMegabytes = 150, kBombAvatarsMegabytes = 50;
/// What twenty avatars that carried 11 MB each may add to a screen, kept as the server keeps them: a few JPEGs of
/// 384 pixels a side, fetched and decoded.
constexpr double kHeavyAvatarsMegabytes = 16, kHeavyAvatarsSeconds = 0.5;

/// A progressive 4032 by 3024 photo, its colours sampled 4:2:0, of about 1.5 MB, as a phone takes it.
std::string PhonePhoto() {
  return picture_bombs::JpegOf({.width = 4032, .height = 3024, .isProgressive = true, .grain = 2});
}

double PeakMegabytesOf(Driver& driver, const std::string& script) {
  ForgetPeak();
  driver.Run(script);
  return PeakBytes() / kMegabyte;
}

/// The term's star, sent with nine photos by the signed-in user, is shown as its show period comes.
void MeasureReadingStarPhotos() {
  Driver driver;
  driver.Run("signin 13800000001");
  const std::string photo = PhonePhoto();
  fmt::print("(nine photos of {:.2f} MB each)\n", photo.size() / 1e6);
  seeding::ReadingStar(driver, "13800000001", photo, kPhotos);
  driver.Run("server clock 20 days\ntap btnReader\ntap btnCourse\nwait 2");
  const double before = PeakMegabytesOf(driver, "wait 1");
  const double thumbnails =
      PeakMegabytesOf(driver, "tap readingStarBanner\nsee putOut/\"我的读书角\"\nsee \"+6\"\nwait 3");
  std::string swipes = "tap putOut/thisPics[0]\nsee showAllImage\nwait 2\n";
  for (int page = 1; page < kPhotos; ++page) swipes += "drag 900 960 180 960 0.3\nwait 1\n";
  const double viewer = PeakMegabytesOf(driver, swipes + "see ShowCount/\"9/9\"\nwait 1");
  fmt::print("(the app before the screen: {:.0f} MB)\n", before);
  Report("reading_star_thumbnails_peak", thumbnails, "MB", kViewerPeakMegabytes);
  Report("reading_star_viewer_peak", viewer, "MB", kViewerPeakMegabytes);
}

/// What a screen's first page costs the process, whose twenty guests' avatars are all `avatar`, uploaded as the
/// server takes them.
struct Cost {
  double peakMegabytes = 0, processorSeconds = 0;
};

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// A screen of twenty guests' avatars: how they are put on the server, and how it is opened.
struct Screen {
  std::string name;
  void (*seed)(Driver&, const std::string& phone, const seeding::AvatarOf&, int count);
  std::string script;
};

const Screen kScreens[] = {
    {"ranking", seeding::StreakRanking,
     "tap TrainPanel/rankBtn\ntap \"连续训练\"\nsee continueTrainInfo/\"小读者0\"\nwait 5"},
    {"comments", seeding::ArticleComments,
     "tap btnCourse\ntap moreArticle\ntap allList/\"眼睛的小跳跃\"\ntap commentBtn\n"
     "see CommentFunctionNode/\"小读者19\"\nwait 5"},
};

/// The avatar is made for the run and let go before it is measured, as the bytes that a server was sent are.
Cost ScreenCost(const Screen& screen, const std::function<std::string()>& avatarOf) {
  Driver driver;
  driver.Run("signin 13800000001");
  {
    const std::string avatar = avatarOf();
    screen.seed(driver, "13800000001", [&](int) { return avatar; }, kChildren);
  }
  const double startedAt = ProcessorSeconds();
  const double peak = PeakMegabytesOf(driver, screen.script);
  return {peak, ProcessorSeconds() - startedAt};
}

void MeasureAvatars(const Screen& screen) {
  const Picture face(256, 256, {230, 190, 160, 255});
  const Cost ordinary = ScreenCost(screen, [&] { return face.EncodePng(); });
  const Cost bombs = ScreenCost(screen, [] { return picture_bombs::PngChunkBombs().front().bytes; });
  fmt::print("(the {} of ordinary avatars: {:.0f} MB, {:.2f} s; of 100 texts each: {:.0f} MB)\n", screen.name,
             ordinary.peakMegabytes, ordinary.processorSeconds, bombs.peakMegabytes);
  Report(screen.name + "_bomb_avatars_added", bombs.peakMegabytes - ordinary.peakMegabytes, "MB",
         kBombAvatarsMegabytes);
  for (size_t i = 0; i < picture_bombs::HeavyAvatars().size(); ++i) {
    const Cost cost = ScreenCost(screen, [i] { return picture_bombs::HeavyAvatars()[i].bytes; });
    const std::string heavy = picture_bombs::HeavyAvatars()[i].name,
                      name = screen.name + (heavy.starts_with("png") ? "_heavy_png" : "_heavy_jpeg");
    fmt::print("(of a {}: {:.0f} MB, {:.2f} s)\n", heavy, cost.peakMegabytes, cost.processorSeconds);
    Report(name + "_avatars_added", cost.peakMegabytes - ordinary.peakMegabytes, "MB", kHeavyAvatarsMegabytes);
    Report(name + "_avatars_processor_added", cost.processorSeconds - ordinary.processorSeconds, "s",
           kHeavyAvatarsSeconds);
  }
}

// Each in a process of its own: their figures are the whole process's peak, as a phone's app has it.
const Benchmark kReadingStarPhotos("reading-star-photos", MeasureReadingStarPhotos, Benchmark::Process::kOwn);
const Benchmark kRankingAvatars("ranking-avatars", [] { MeasureAvatars(kScreens[0]); }, Benchmark::Process::kOwn);
const Benchmark kCommentsAvatars("comments-avatars", [] { MeasureAvatars(kScreens[1]); }, Benchmark::Process::kOwn);

}  // namespace
