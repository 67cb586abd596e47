/*
 * Calls the course pages' display rules directly with fixed inputs, the current time among them,
 * so no case depends on the clock or a running page.
 */
#include <gtest/gtest.h>

#include "courses/ability_train_panl.h"
#include "courses/audio_panl.h"

namespace {

// Both in milliseconds; kNow / 1000 is 1,772,400,000, the ten-digit form in seconds.
constexpr int64_t kDay = 86'400'000, kNow = 1'772'400'000'000;

// The account's creation time comes as seconds or as milliseconds, told apart by its ten digits.
TEST(CourseHomeTest, TheOtherApplicationsWaitThreeDaysUnlessTheUserIsAMember) {
  struct Case {
    int64_t creatTime;
    bool isVip, isShown;
  };
  for (const Case& account : {Case{kNow - 2 * kDay, false, false}, Case{kNow - 4 * kDay, false, true},
                              Case{(kNow - 2 * kDay) / 1000, false, false}, Case{(kNow - 4 * kDay) / 1000, false, true},
                              Case{kNow - kDay, true, true}})
    EXPECT_EQ(AbilityTrainPanl::ShowsSiblings(account.creatTime, kNow, account.isVip), account.isShown)
        << account.creatTime;
}

TEST(CourseHomeTest, LongNamesAreCutWithAnEllipsis) {
  using AbilityTrainCards::Shortened;
  // Seven characters exceed the limit of 6, so the first 5 stay before the dots; a name of exactly
  // 6 stays whole.
  EXPECT_EQ(Shortened("灯塔的夜班守望", 6, 5), "灯塔的夜班...");
  EXPECT_EQ(Shortened("灯塔的夜班守", 6, 5), "灯塔的夜班守");
  EXPECT_EQ(Shortened("一二三四五六七", 7, 6), "一二三四五六七");
  EXPECT_EQ(Shortened("一二三四五六七八", 7, 6), "一二三四五六...");
}

}  // namespace

namespace {

TEST(AudioListTest, AHalfHeardLessonShowsItsTimeAndShare) {
  // 65 of 200 is 32.5%, shown as 33.
  EXPECT_EQ(AudioListPanlItem::Progress(65, 200), "01:05  (33%)");
  // A length of zero must give 0%, not a division by zero.
  EXPECT_EQ(AudioListPanlItem::Progress(10, 0), "00:10  (0%)");
}

}  // namespace
