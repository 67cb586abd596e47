/*
 * Checks how text rows are described for marking, how reading times are worded, how an article is
 * cut into pages and timed, and how a plan's reading ends in the day's report. The row test lays
 * out a real text, while the estimate and article tests call static functions and compare plain
 * results. The last test drives the app against its server, and each of its steps starts from the
 * screen that the step before it left open.
 */
#include <gtest/gtest.h>

#include "core/guides/new_guide_manager.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "devtools/drive/driver.h"
#include "engine/text/regex.h"
#include "engine/ui/text.h"
#include "reading/detail/reader_detail_node.h"
#include "reading/modes/multiple_text_position.h"
#include "reading/modes/reading_book.h"
#include "reading/page/reading_speed.h"
#include "server/core/events.h"
#include "server/server.h"
#include "tests/support/engine_test.h"

namespace {

class RightToLeftRowsTest : public EngineTest {};

TEST_F(RightToLeftRowsTest, ARowIsMarkedFromItsRightEdgeAcrossAllItsCharacters) {
  const Ref<Text> text = Make<Text>();
  text->Host()->SetSize({800, 400});
  text->SetText("ab cd\nשלום עולם");
  const std::vector<UnderlineProperty> rows = DescribeLines(*text);
  // Asserted, not expected, because the loop indexes layout.lines by the same count.
  ASSERT_EQ(rows.size(), 2u);
  const TextLayout& layout = text->GetLayout();
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].isRightToLeft, i == 1);
    // The rectangle starts at the line's left edge for the Hebrew row too; the direction is told
    // by the flag alone.
    EXPECT_FLOAT_EQ(rows[i].rect.x, layout.lines[i].left);
    EXPECT_FLOAT_EQ(rows[i].rect.width, layout.lines[i].width);
  }
}

TEST(ReadingModesTest, TheEstimateIsInMinutesBelowHalfAnHour) {
  const auto line = [](float slider, int characters) {
    // Tags are stripped, so only the wording is compared and a change of colour or size breaks
    // nothing.
    return Regex("<[^>]*>").Replace(ReaderDetailNode::SpeedLine(slider, characters), "");
  };
  // The slider's fraction is dropped before the tenfold: 45.7 gives 450, not 457 or 460. With no
  // characters there is no time part.
  EXPECT_EQ(line(45.7f, 0), "450字/分钟");
  EXPECT_EQ(line(60, 9000), "600字/分钟 | 用时15分钟");
  // 30000 characters at 600 a minute are 50 minutes, past the half hour, so the answer is in
  // hours.
  EXPECT_EQ(line(60, 30000), "600字/分钟 | 用时1小时");
}

// The reading page's estimate is never shorter than the reading.
TEST(ReadingModesTest, TheReadingPagesEstimateRoundsUp) {
  const auto estimate = [](double seconds) { return Regex("<[^>]*>").Replace(ReadingSpeed::TimeToRead(seconds), ""); };
  EXPECT_EQ(estimate(0), "1分钟内读完");
  EXPECT_EQ(estimate(78), "2分钟内读完");
  EXPECT_EQ(estimate(3600), "60分钟内读完");
  // One second past 60 minutes changes the unit and rounds up to the next whole hour.
  EXPECT_EQ(estimate(3601), "2小时内读完");
}

TEST(ReadingModesTest, AnArticleIsCutIntoPagesThatAreNeverEmpty) {
  using Pages = std::vector<std::u16string>;
  // Five characters take two rows of three and 六 the third, which fills the first page.
  EXPECT_TRUE(ReadingBook::GetStingContent(u"一二三四五\r\n六\n七八九十", 3, 3) ==
              (Pages{u"一二三四五\n六", u"七八九十\n"}));
  // 𠀀 is two UTF-16 units and must not be split, even when sizes of zero leave one character a
  // page.
  EXPECT_TRUE(ReadingBook::GetStingContent(u"𠀀一", 0, 0) == (Pages{u"𠀀", u"一"}));
  EXPECT_TRUE(ReadingBook::GetStingContent(u"\r\n", 3, 3).empty());
}

TEST(ReadingModesTest, AnArticlesPageStaysForTheCharactersItShows) {
  // 11 s, less 2 s for the one change: 3 and 6 characters shown, the indent and the line end taking no time.
  EXPECT_EQ(ReadingBook::PageSeconds({u"￥一二三\n", u"四五六七八九"}, 11), (std::vector<double>{3, 6}));
  // No character is shown here, so the page gets 0 and not a share divided by zero.
  EXPECT_EQ(ReadingBook::PageSeconds({u"￥\n"}, 5), (std::vector<double>{0}));
}

TEST(ReadingModesTest, ThePlansReadingLeadsOnToTheDaysReport) {
  Driver driver;
  driver.Run("signin \n wait 6");
  NewGuideManager::Instance()->SendMessageUserAction(protocol::ACTION_TASK_QA_IS_FINISH);
  driver.Server().Control().Transact([](server::Call& call) {
    // The user is set first, since the query and the notices below go by it.
    call.user = std::stoll(UserInfoModel::Instance()->UserId());
    for (const auto& task : call.db.Rows("SELECT id FROM planTasks WHERE user = ? ORDER BY place", call.user))
      call.Notify(server::GameFinished{.gameId = task.Int("id"), .isTask = true});
    // New medals would cover the screens: they are reckoned now, and their pushes dropped.
    call.End();
    call.pushes.clear();
  });
  driver.Run(R"(
    tap btnReader
    tap btnPromote
    wait 1
    tap trainBtn
    see ReaderDetailNode/"节奏阅读器"
    wait 1
    audit
    tap playBtn
    tap mPlayBtn
    tap mIKnowClose
    wait 1)");
  // The guide's last button is where the one before it was, so a second tap on that place ends the guide.
  const Vec2 place = driver.See("ReadReadPageNode/\"下一步\"")->WorldRect().Center();
  // The place was taken before this tap, because the tap below goes by position and not by name.
  driver.Run("tap \"下一步\" \n wait 1");
  driver.TapAt(place);
  driver.Gone("ReadReadPageNode/\"开始阅读\"", 1);
  driver.Run(R"(
    wait 65
    key back
    see MedalGetNewNode)");
  while (NodeManager::GetNode("MedalGetNewNode")) driver.Run("tap MedalGetNewNode/btnClose \n wait 2");
  driver.Run(R"(
    audit
    tap "查看今日报告"
    see "第一天的训练完成啦！"
    gone ReaderDetailNode)");
}

}  // namespace
