#include <gtest/gtest.h>

#include "devtools/drive/driver.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "phone/simulated_phone.h"
#include "server/server.h"

namespace {

/// The introduction pictures of the course page, as they stand once fetched: the loading marks hidden.
std::vector<Ref<Image>> Introductions(Driver& driver) {
  std::vector<Ref<Image>> pictures;
  const Ref<SceneObject> column = driver.See("AudioLessonsNode/introParent");
  for (const Ref<SceneObject>& child : column->Children()) {
    if (child->IsActiveSelf() && !child->Child(0)->IsActiveSelf()) pictures.push_back(child->GetComponent<Image>());
  }
  return pictures;
}

TEST(CoursePageTest, TheIntroductionPicturesArriveInTheirOrderAtTheirOwnSize) {
  Driver driver;
  driver.Run("signin \n tap btnCourse \n tap series/\"读一章之前先预习\"");
  driver.WaitFor("the pictures", [&] { return Introductions(driver).size() == 2; });
  for (const Ref<Image>& picture : Introductions(driver)) {
    ASSERT_TRUE(picture->GetSprite());
    EXPECT_EQ(picture->Host()->Size(), picture->NativeSize());
    EXPECT_GT(picture->NativeSize().x, 900);
  }
}

TEST(CoursePageTest, APictureThatCannotBeFetchedGivesWayToAMark) {
  Driver driver;
  driver.Run(
      "signin \n tap btnCourse \n see series/\"读一章之前先预习\" \n server stop \n tap series/\"读一章之前先预习\"");
  driver.WaitFor("the marks", [&] { return Introductions(driver).size() == 2; });
  for (const Ref<Image>& picture : Introductions(driver)) EXPECT_TRUE(picture->GetSprite());
}

/// Each key point of a lesson stands over the place that the handle reaches at its time, at a phone's widths.
TEST(LessonPlayerTest, TheKeyPointsStandWhereTheHandleIsAtTheirTimes) {
  for (const Vec2 size : {Vec2{540, 960}, Vec2{768, 1024}}) {
    DriverOptions options;
    options.app.engine.windowSize = size;
    Driver driver(options);
    // Lesson 102 lasts 35 seconds, with its points at 5, 15 and 27.
    driver.Run(
        "signin \n tap btnCourse \n tap series/\"眼睛是怎样读书的\" \n tap startBtn \n tap listBtn \n"
        "tap rows/\"一眼看几个字\" \n see audioPanl/\"一眼看几个字\" \n wait 1");
    const Ref<SceneObject> points = driver.See("audioPanl/points");
    // The handle's centre runs along the track, from end to end.
    const Rect track = driver.See("audioPanl/slider/track")->WorldRect();
    for (const auto& [seconds, index] : {std::pair{5.f, 0}, std::pair{15.f, 1}, std::pair{27.f, 2}}) {
      const Ref<SceneObject> point = points->Child(index);
      ASSERT_TRUE(point->IsActiveSelf()) << index;
      EXPECT_NEAR(point->WorldRect().Center().x, track.x + track.width * seconds / 35, 2)
          << seconds << " s at " << size.x << " wide";
    }
    EXPECT_FALSE(points->Child(3)->IsActiveSelf());
  }
}

/// A lesson left half-way sounds from where its clock takes up again, or it would end early as finished.
TEST(LessonPlayerTest, AResumedLessonSoundsFromWhereItsClockResumes) {
  Driver driver;
  driver.Run(
      "signin \n tap btnCourse \n tap series/\"眼睛是怎样读书的\" \n tap startBtn \n see audioPanl/\"眼睛会跳着走\" \n"
      "wait 12 \n tap closeBtn \n gone audioPanl \n tap startBtn \n see nowTimeTxt/\"00:1\" \n wait 1");
  EXPECT_GT(SimulatedPhone::MusicPosition(), 11);
}

/// A video watched to its end is reported finished once; closing it after the end reports nothing more.
TEST(LessonPlayerTest, AVideoWatchedToItsEndIsReportedOnce) {
  Driver driver;
  driver.Run(
      "signin \n tap btnCourse \n tap series/\"家长课：陪孩子练快读\" \n tap lessonParent/\"先陪，再教\" \n"
      "see VideoPlayNode \n wait 60 \n see btnReplay \n key back \n gone VideoPlayNode \n wait 2 \n"
      "see lessonParent/finishMark");
  EXPECT_EQ(driver.Server().Control().ReceivedCount(protocol::REPORT_USER_LISTEN_READING_COURSE_VIDEO_C2S), 1);
}

/// The green band behind the tab's head goes up with the page, but never past its rim.
TEST(CourseTabTest, TheHeroBandScrollsWithThePage) {
  constexpr float kTravel = 280;
  Driver driver;
  driver.Run("signin \n tap btnCourse \n see homePanel/\"眼睛的小跳跃\" \n wait 1");
  const Ref<SceneObject> band = driver.See("heroBand");
  const Ref<SceneObject> content = driver.See("homePage")->GetComponent<ScrollView>()->Content();
  const float top = band->AnchoredPosition().y;
  driver.Run("drag 540 600 540 700 1 \n wait 1");
  const float scrolled = content->AnchoredPosition().y;
  ASSERT_GT(scrolled, 0);
  EXPECT_NEAR(band->AnchoredPosition().y - top, std::min(scrolled, kTravel), 1);
  driver.Run("drag 540 400 540 1800 0.3 \n wait 2");
  EXPECT_FLOAT_EQ(band->AnchoredPosition().y - top, kTravel);
}

}  // namespace
