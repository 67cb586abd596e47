/*
 * Drives the gallery template as a user would, to check that its widgets work together on one
 * page. The fixture builds the gallery and finds its parts by name; the cases then touch the
 * middle of a part, let time pass and look at the result. Because positions are read from the live
 * layout, the cases don't depend on where the template puts a part.
 */
#include "engine/templates/templates.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/support/pointer_test.h"
#include "widgets/scroll/scroll_rect_child_center.h"
#include "widgets/tickers/loop_horizontal_tool.h"
#include "widgets/tickers/loop_vertical_tool.h"

namespace {

class ScrollingGalleryTest : public PointerTest {
 protected:
  // The gallery member is built before this body runs, so the half second lets the finished page
  // settle before the first touch.
  ScrollingGalleryTest() { RunSeconds(0.5); }

  Ref<SceneObject> Part(std::string_view name) const { return gallery->FindDescendant(name); }
  Vec2 Middle(std::string_view name) const { return Part(name)->WorldRect().Center(); }

  Ref<SceneObject> gallery = Templates::Instantiate("Developer/ScrollingGallery");
};

TEST_F(ScrollingGalleryTest, TheKitsWidgetsAnswerTheFinger) {
  // A flick turns a page in either pager; a short drag that comes to rest leaves the centring one where it was.
  const auto isCentred = [&](const char* pager, const char* page) {
    // The wait is part of the check: it lets the page come to rest before its middle is compared
    // with the pager's.
    RunSeconds(0.5);
    return std::abs(Part(pager)->FindDescendant(page)->WorldRect().Center().x - Middle(pager).x) < 0.1f;
  };
  for (const char* pager : {"centringPager", "swipePager"}) {
    Fling(Middle(pager), {-200, 0}, 0.1);
    EXPECT_TRUE(isCentred(pager, "second")) << pager;
  }
  Drag(Middle("centringPager"), {200, 0});
  EXPECT_TRUE(isCentred("centringPager", "second"));

  Drag(Middle("months"), {0, 190});
  RunSeconds(0.5);
  EXPECT_EQ(Part("months")->GetComponent<ScrollRectChildCenter>()->CurrentCenter()->Name(), "3");

  Drag(Middle("pagedList"), {0, 700});
  EXPECT_TRUE(Part("nextPage")->IsActive());

  Tap(Middle("carouselTab"));
  RunSeconds(0.5);
  EXPECT_NEAR(Middle("indicator").x, Middle("carouselTab").x, 0.1);
  // Tapping the tab moves the indicator under it and hides the list that was on show.
  EXPECT_FALSE(Part("pagedList")->IsActive());
}

TEST_F(ScrollingGalleryTest, TickersRunOnByReusingAFewLines) {
  framesPerSecond = 30;
  Part("marquee")->GetComponent<LoopHorizontalTool>()->Open();
  RunSeconds(60);
  // After a minute only a few items are active, and fewer than seven exist even with the inactive
  // ones, so lines that have run out are used again and not added to.
  EXPECT_THAT(gallery->GetComponentsInChildren<HorizontalLoopItem>().size(), testing::AnyOf(2, 3, 4));
  EXPECT_LT(gallery->GetComponentsInChildren<HorizontalLoopItem>(Search::IncludeInactive).size(), 7u);
  const auto lines = gallery->GetComponentsInChildren<LoopVerticalItem>();
  EXPECT_EQ(lines.size(), 2u);
  for (const auto& line : lines) EXPECT_THAT(line->text->GetText(), testing::HasSubstr("***"));
}

TEST_F(ScrollingGalleryTest, ADropdownOpensOverEverythingAndPicksOrCloses) {
  const auto dropdown =
      Templates::InstantiateText(R"(<Dropdown top="200" width="600" options="甲; 乙; 丙"/>)")->GetComponent<Dropdown>();
  const Vec2 middle = dropdown->Host()->WorldRect().Center();
  Tap(middle);
  // The toggles of the open list are the options in order, so index 2 is the third one, and the
  // value counts from zero as well.
  Tap(dropdown->Host()->GetComponentsInChildren<Toggle>().at(2)->Host()->WorldRect().Center());
  EXPECT_EQ(dropdown->GetValue(), 2);
  Tap(middle);
  // A tap outside the list closes it and leaves the value chosen before.
  Tap({10, 10});
  EXPECT_FALSE(dropdown->IsOpen());
  EXPECT_EQ(dropdown->GetValue(), 2);
}

}  // namespace
