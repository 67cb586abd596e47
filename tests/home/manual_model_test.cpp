/*
 * Checks how rows of the manual's table become tabs, and that a table with a faulty row gives
 * none.
 */
#include "home/help/manual_model.h"

#include <gmock/gmock.h>

namespace {

// Fills every column, so a test can spoil one at a time. `function` is Json because the column may
// hold text or a number.
Json Row(const std::string& type, const std::string& question, const Json& function = "0") {
  return {{"QAType", type}, {"Q", question}, {"A", "a"},      {"Pic", ""},           {"B", ""},
          {"Pic2", ""},     {"C", ""},       {"Buttons", ""}, {"Function", function}};
}

TEST(ManualModelTest, GroupsRowsByTypeInTheOrderOfTheirFirstRow) {
  const std::vector<ManualTab> tabs =
      ManualTabs(Json::array({Row("games", "1"), Row("modes", "2"), Row("games", "3", 1), Row("games", "4", "x")}));
  // The third row joins the first tab although a "modes" row lies between them.
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0].type, "games");
  ASSERT_EQ(tabs[0].units.size(), 3u);
  EXPECT_EQ(tabs[0].units[1].Q, "3");
  EXPECT_EQ(tabs[0].units[1].ManualNodeButtonFunction, ManualNodeButtonFunction::Function1);
  // A function that is no number does nothing.
  EXPECT_EQ(tabs[0].units[2].ManualNodeButtonFunction, ManualNodeButtonFunction::None);
  EXPECT_EQ(tabs[1].units.front().Q, "2");
}

TEST(ManualModelTest, AnIncompleteRowOrNoTableBuildsNoTab) {
  Json incomplete = Row("games", "2");
  incomplete.erase("Pic2");
  // The first row is complete, yet it gets no tab either: one missing column empties the whole
  // result.
  EXPECT_TRUE(ManualTabs(Json::array({Row("games", "1"), incomplete})).empty());
  EXPECT_TRUE(ManualTabs(Json()).empty());
  EXPECT_TRUE(ManualTabs(Json::array()).empty());
}

}  // namespace
