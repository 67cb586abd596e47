#include <gtest/gtest.h>

#include "devtools/drive/driver.h"
#include "engine/ui/text.h"

namespace {

/// The plan's test asks a child to tell 己, 已 and 巳 apart: on the smallest phone, 540 pixels wide for a canvas of
/// 1080 units, their strokes show only from about 36 pixels to the character (the passage's 46 units drew them 23).
TEST(PlanTestCharactersTest, TheCharactersToTellApartAreLargeEnoughToSeeTheirStrokes) {
  constexpr float kPixelsPerUnit = 540.0f / 1080, kLeastPixels = 36;
  Driver driver;
  driver.Run(
      "signin\n tap trainBtn\n wait 1\n tap intoBtn\n wait 4\n tap \"我读完了\"\n wait 1.5\n"
      "tap optionItem\n wait 1.5\n tap optionItem\n wait 1.5\n tap optionItem\n wait 5");
  const Ref<Text> characters = driver.See("questionPnl/\"已 己 巳\"")->GetComponent<Text>();
  ASSERT_TRUE(characters);
  EXPECT_GE(characters->FontSize() * kPixelsPerUnit, kLeastPixels);
}

}  // namespace
