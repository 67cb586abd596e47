#include <gtest/gtest.h>

#include "core/assets/multilingual_manager.h"
#include "core/platform/native_music_tools.h"
#include "courses/course_catalogue.h"
#include "devtools/drive/driver.h"

namespace {

constexpr int kCourse = 5000010;

/// The phone's player has the lesson's recording once it has come from the server.
int PlayingMilliseconds(Driver& driver) {
  driver.WaitFor("the recording", [] { return NativeMusicTools::GetMusicLength() > 0; });
  return NativeMusicTools::GetMusicLength();
}

// The clock of the player ends a lesson after its row's length, so that length must be the recording's: shorter cuts
// off the last words, longer leaves the child listening to silence.
TEST(LessonRecordingTest, EveryLessonLastsAsLongAsItsRecording) {
  Driver driver;
  driver.Run("signin \n tap btnCourse \n tap series/\"眼睛是怎样读书的\" \n tap startBtn");
  const std::vector<const Json*> lessons = CourseCatalogue::LessonsOf(kCourse);
  ASSERT_FALSE(lessons.empty());
  for (size_t number = 0; number < lessons.size(); ++number) {
    const Json* row = lessons[number];
    if (number > 0) driver.Run("tap listBtn \n tap rows/\"" + Tr(CourseCatalogue::TextOf(row, "Title")) + "\"");
    const double recorded = PlayingMilliseconds(driver) / 1000.0;
    const int length = CourseCatalogue::IntOf(row, "Time", -1);
    EXPECT_GE(length, recorded) << CourseCatalogue::TextOf(row, "Video");
    EXPECT_LT(length, recorded + 1) << CourseCatalogue::TextOf(row, "Video");
    NativeMusicTools::StopMusic(true);
  }
}

}  // namespace
