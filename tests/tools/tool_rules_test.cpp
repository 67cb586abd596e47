/*
 * Checks the rules of the training tools as plain functions and config objects, with no engine or
 * screen. Where a rule depends on the step before, as with breath phases, rings and word groups, a
 * test feeds each result into the next call or draws repeatedly from one object, then compares the
 * whole sequence. Random choices use a fixed seed and are checked for range or order, not for
 * exact draws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/tool.h"
#include "tools/tool1/tool1.h"
#include "tools/tool2/tool2.h"
#include "tools/tool3/tool3.h"
#include "tools/tool5/tool5.h"
#include "tools/tool6/tool6.h"

namespace Games {
namespace {

using testing::ElementsAre;

Tool1ModelConfig Mode(float inhale, float hold, float exhale, float rest) {
  return Tool1ModelConfig(Json{{"Mode", 1}, {"Time1", inhale}, {"Time2", hold}, {"Time3", exhale}, {"Time4", rest}});
}

// Collects the next `count` phases that last, starting from None. The inner loop steps over phases
// of zero or negative length, so the mode needs at least one lasting phase or it would never
// finish.
std::vector<Tool1Type> Phases(const Tool1ModelConfig& mode, int count) {
  std::vector<Tool1Type> phases;
  Tool1Type current = Tool1Type::None;
  while (std::ssize(phases) < count) {
    float seconds = 0;
    do {
      std::tie(current, seconds) = NextBreathPhase(current, mode);
    } while (seconds <= 0);
    phases.push_back(current);
  }
  return phases;
}

TEST(BreathingTool, SkipsThePhasesThatLastNoTime) {
  using enum Tool1Type;
  // The fifth phase shows the cycle wrapping from the second hold back to inhaling.
  EXPECT_THAT(Phases(Mode(4, 2, 6, 3), 5), ElementsAre(Inhale, Hold, Expiration, Hold2, Inhale));
  EXPECT_THAT(Phases(Mode(3, 0, 3, 0), 4), ElementsAre(Inhale, Expiration, Inhale, Expiration));
}

TEST(BreathingTool, RefusesModesWithoutAPhaseThatLasts) {
  // Mode 2 has only a zero and a negative time and is dropped; mode 3 stays on the strength of its
  // fourth time alone.
  const Json table = Json::array({{{"Mode", 1}, {"Time1", 4}, {"Time3", 4}},
                                  {{"Mode", 2}, {"Time1", 0}, {"Time2", -1}},
                                  {{"Mode", 3}, {"Time4", 2}}});
  std::vector<int> kept;
  for (const auto& mode : ReadBreathingModes(table)) kept.push_back(mode->Mode);
  EXPECT_THAT(kept, ElementsAre(1, 3));
}

TEST(BreathingTool, IsDaytimeFromSixToSeventeen) {
  for (const auto& [hour, isDay] :
       std::vector<std::pair<int, bool>>{{5, false}, {6, true}, {17, true}, {18, false}, {0, false}})
    EXPECT_EQ(Tool1::IsDaytime(hour), isDay) << hour;
}

TEST(RingsTool, LightsOutwardsOrToAndFro) {
  // Starts before the first ring, at -1, and keeps the direction between steps: going to and fro,
  // ring 1 leads to 2 on the way out but to 0 on the way back.
  const auto lit = [](Tool3ModeType mode, int rings, int steps) {
    std::vector<int> order;
    int cur = -1;
    bool isAdd = true;
    for (int step = 0; step < steps; ++step) order.push_back(cur = NextRing(mode, cur, rings, isAdd));
    return order;
  };
  EXPECT_THAT(lit(Tool3ModeType::TOOL3_MODE1, 3, 7), ElementsAre(0, 1, 2, 0, 1, 2, 0));
  EXPECT_THAT(lit(Tool3ModeType::TOOL3_MODE2, 3, 8), ElementsAre(0, 1, 2, 1, 0, 1, 2, 1));
  EXPECT_THAT(lit(Tool3ModeType::TOOL3_MODE2, 2, 5), ElementsAre(0, 1, 0, 1, 0));
  std::vector<float> scales;
  // The gaps between rings widen by a tenth each: 0.5, 0.6, 0.7, 0.8, 0.9.
  for (int k = 0; k < 6; ++k) scales.push_back(RingScale(k));
  EXPECT_THAT(scales, testing::Pointwise(testing::FloatEq(), std::vector<float>{1, 1.5f, 2.1f, 2.8f, 3.6f, 4.5f}));
}

TEST(GridTool, RunsAlongTheRowsAndNamesItsSpeeds) {
  Random random(1);
  EXPECT_EQ(NextGridBlock(Tool2ModeType::MODE1, -1, 11, random), 0);
  EXPECT_EQ(NextGridBlock(Tool2ModeType::MODE1, 4, 11, random), 5);
  for (int draw = 0; draw < 50; ++draw) {
    const int block = NextGridBlock(Tool2ModeType::MODE2, 0, 11, random);
    EXPECT_TRUE(block >= 0 && block < 11) << block;
  }
  std::vector<std::string> words;
  // Speeds 0 and 6 lie outside the named range of 1 to 5 and both read as the slowest.
  for (int speed = 0; speed <= 6; ++speed) words.push_back(SpeedWord(speed));
  EXPECT_THAT(words, ElementsAre("慢", "慢", "较慢", "中等", "较快", "快", "慢"));
}

TEST(FlashTool, LightsAFifthOfEachBeat) {
  // Sixty flashes a minute make a beat of one second: 0.2 lit and 0.8 dark.
  const auto [lit, dark] = FlashBeat(60);
  EXPECT_FLOAT_EQ(lit, 0.2f);
  EXPECT_FLOAT_EQ(dark, 0.8f);
  // A rate of 0 never reaches the beat.
  EXPECT_FLOAT_EQ(FlashBeat(0).first + FlashBeat(0).second, 60.f / kDefaultFlashSpeed);
}

TEST(FixationTool, ShowsEveryGroupOnceAPassAndCarriesAGroupIntoTheNextRow) {
  // Semicolons part the rows and commas the groups, so one pass is 7 + 3 = 10 draws.
  FixationWords words("一,二,三,四,五,六,七;甲,乙,丙");
  Random random(3);
  std::vector<std::string> shown;
  for (int place = 0; place < 10; ++place) shown.push_back(words.Next(random));
  EXPECT_THAT(shown, testing::UnorderedElementsAre("一", "二", "三", "四", "五", "六", "七", "甲", "乙", "丙"));
  // Each group runs in its own order, whichever comes first.
  const auto first = std::ranges::find(shown, "一");
  // The seven must also be adjacent: a row is finished before the other begins.
  EXPECT_THAT(std::vector(first, first + 7), ElementsAre("一", "二", "三", "四", "五", "六", "七"));
  // The eleventh draw begins another pass instead of running dry.
  EXPECT_FALSE(words.Next(random).empty());
  EXPECT_TRUE(FixationWords(";;").IsEmpty());
}

TEST(FixationTool, NamesThePaceByTheSlidersPlace) {
  std::vector<std::string> words;
  // The values sit on and just below the borders: 0.25 already takes the next word, while the
  // slowest needs the full 1.
  for (const float share : {0.f, 0.24f, 0.25f, 0.5f, 0.75f, 0.99f, 1.f}) words.push_back(PaceWord(share));
  EXPECT_THAT(words, ElementsAre("快", "快", "较快", "中等", "较慢", "较慢", "慢"));
}

TEST(ToolTable, RefusesMusicListsOfDifferentLengths) {
  // The three lists are matched by place, so the second title comes from the second language
  // entry. The unreadable colour falls back to opaque grey.
  const ToolConfig good(Json{{"ToolID", 1},
                             {"BackgroundMusicName", "a,b"},
                             {"BackgroundMusic", "x,y"},
                             {"BackgroundMusicLanguage", "甲,乙"},
                             {"GameBackgroundColor", "not a colour"}});
  ASSERT_EQ(good.Tracks().size(), 2u);
  EXPECT_EQ(good.Tracks()[1].title, "乙");
  EXPECT_EQ(good.ToolTopBgColor, (Color{0.5f, 0.5f, 0.5f, 1}));
  const ToolConfig bad(Json{
      {"ToolID", 2}, {"BackgroundMusicName", "a,b"}, {"BackgroundMusic", "x"}, {"BackgroundMusicLanguage", "甲,乙"}});
  // The mismatch surfaces when the tracks are asked for, not when the config is built.
  EXPECT_THROW(bad.Tracks(), std::runtime_error);
}

}  // namespace
}  // namespace Games
