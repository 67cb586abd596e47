/*
 * Checks the pagers, wheels, paged lists, carousel, drum layout and lazily made rows by simulated
 * drags, flings, taps and wheel turns. Most cases fill a square frame with numbered items, act on
 * it, let time pass and read which item rests in the middle. Results of several gestures are often
 * joined into one string, a digit for each gesture. The same expectations must hold at each frame
 * rate, so motion may not depend on the length of a frame.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "tests/support/pointer_test.h"
#include "widgets/scroll/carousel.h"
#include "widgets/scroll/lazy_rows.h"
#include "widgets/scroll/panel_scroll_rect_center.h"
#include "widgets/scroll/scroll_rect_child_center.h"
#include "widgets/scroll/scroll_rect_paged.h"
#include "widgets/scroll/super_scroll.h"
#include "zorl/engine/scroll_layout_group.h"
#include "zorl/engine/scroll_rect_content_child.h"

namespace {

using testing::ElementsAre;
using namespace Zorl::UnityCoreModule::UI;

constexpr Vec2 kMiddle{500, 500};

/// Each case runs at three frame rates, in a frame of 1000 by 1000.
class ScrollWidgetTest : public PointerTest, public testing::WithParamInterface<int> {
 protected:
  ScrollWidgetTest() { framesPerSecond = GetParam(); }

  /// Fills the frame with items named by their numbers.
  template <class Group>
  void Fill(int count, Vec2 size) {
    // Replaces the frame's children but not its components, so a case can refill a frame that
    // already carries a pager.
    frame->DestroyChildren();
    content = SceneObject::Create("content", frame);
    // Pinned by its top left corner, the content grows to the right and down as items are added.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->AddComponent<Group>();
    for (int i = 0; i < count; ++i) Box({0, 0, size.x, size.y}, content)->SetName(std::to_string(i));
  }
  template <class T>
  Ref<T> AddPager(int pages, const Value::Record& fields = {}) {
    // The pager is added and configured while the frame is inactive, so its content and options
    // are in place when it first becomes active.
    frame->SetActive(false);
    Fill<HorizontalLayoutGroup>(pages, {1000, 1000});
    const auto pager = frame->AddComponent<T>();
    Configure(pager, {{"content", ToValue(content)}, {"horizontal", true}});
    Configure(pager, fields);
    frame->SetActive(true);
    RunFrames(2);
    return pager;
  }
  /// The name of the item that is exactly in the middle once things have settled.
  std::string Centered(double seconds = 0.3) {
    RunSeconds(seconds);
    for (const auto& item : content->Children()) {
      // A pager that stops between two pages matches none of them and gives "none", which fails
      // the comparison. Hidden pages are passed over, as their old place may still be the middle.
      if (item->IsActive() && glm::distance(item->WorldRect().Center(), kMiddle) < 0.1f) return item->Name();
    }
    return "none";
  }

  Ref<SceneObject> frame = Box({0, 0, 1000, 1000}), content;
};

INSTANTIATE_TEST_SUITE_P(FrameRates, ScrollWidgetTest, testing::Values(30, 60, 120));

TEST_P(ScrollWidgetTest, TheCentringPagerTakesTheNearestPageAndAdvancesPastHiddenOnes) {
  const auto pager = AddPager<PanelScrollRectCenter>(4, {{"isAutoLoop", true}});
  // Pages are 1000 wide, so the turning point is 500: a drag of 480 falls back to page 0 and one
  // of 520 goes on to page 1.
  Drag(kMiddle, {-480, 0});
  EXPECT_EQ(Centered(), "0");
  Drag(kMiddle, {-520, 0});
  content->Child(2)->SetActive(false);
  // The automatic turn comes between 4.8 and 5.3 seconds after the drag, and goes from 1 to 3
  // because page 2 is hidden.
  EXPECT_EQ(Centered(4.8), "1");
  EXPECT_EQ(Centered(0.5), "3");
  pager->NextPage();
  // On the last page NextPage leaves the index at 3.
  EXPECT_EQ(pager->CurrentIndex(), 3);
  EXPECT_EQ(Centered(5), "0");
}

/// However short the drag, and past a hidden page; a slow drag short of half a page stays.
TEST_P(ScrollWidgetTest, AFlickTurnsTheCentringPagerOnePage) {
  AddPager<PanelScrollRectCenter>(4);
  content->Child(2)->SetActive(false);
  std::string seen;
  for (const float distance : {-150, -150, -150, 150, 150}) {
    Fling(kMiddle, {distance, 0}, 0.1);
    seen += Centered(0.5);
  }
  Press(kMiddle);
  MoveBy({-150, 0}, 1.5);
  Release();
  // The flicks give 1, 3 (past the hidden 2), 3 again at the end, then 1 and 0; the slow drag adds
  // the final 0.
  EXPECT_EQ(seen + Centered(0.5), "133100");
}

TEST_P(ScrollWidgetTest, ACircularPagerNeverRunsOut) {
  AddPager<PanelScrollRectCenter>(4, {{"isCircle", true}});
  std::string seen;
  for (int direction : {-1, -1, -1, -1, -1, 1, 1, 1, 1, 1, 1}) {
    Drag(kMiddle, {700 * direction, 0});
    seen += Centered();
  }
  // Five turns forward from page 0 give 1, 2, 3, 0, 1, and six back give 0, 3, 2, 1, 0, 3. Each
  // drag of 700 turns one page, and both ends are crossed.
  EXPECT_EQ(seen, "12301032103");
}

TEST_P(ScrollWidgetTest, AStraightSwipeTurnsAPageInItsOwnDirection) {
  AddPager<SuperScroll>(4);
  content->Child(1)->SetActive(false);
  std::string seen;
  for (int direction : {1, -1, -1, -1, 1}) {
    Fling(kMiddle, {60 * direction, 0});
    seen += Centered();
  }
  // The first swipe pulls back from page 0 and is held; the next ones go to 2 past the hidden
  // page, to 3, and stay there; the last returns to 2.
  EXPECT_EQ(seen, "02332");
}

TEST_P(ScrollWidgetTest, TheSecondSwipePagerHoldsItsEndsAndGoesByTheWholeSwipe) {
  AddPager<SuperScroll2>(2);
  Press(kMiddle);
  MoveBy({300, 0});
  // Read while the finger is still down: the first page does not even follow a pull beyond its
  // end.
  EXPECT_EQ(Centered(), "0");
  Release();
  RunSeconds(0.3);
  Press(kMiddle);
  MoveBy({-300, 0});
  // The finger turns back before it lifts, but the swipe as a whole is still 200 to the left, so
  // the page turns forward.
  MoveBy({100, 0});
  Release();
  EXPECT_EQ(Centered(), "1");
}

TEST_P(ScrollWidgetTest, PagersWithoutPagesDoNothing) {
  const auto centring = AddPager<PanelScrollRectCenter>(0, {{"isAutoLoop", true}, {"isCircle", true}});
  EXPECT_FALSE(centring->SetCenter(nullptr, true));
  centring->NextPage();
  // The centring pager stays on the frame beside this one, so the fling and the long wait try both
  // without pages.
  const auto swiping = AddPager<SuperScroll>(0, {{"isAutoPingPong", true}, {"isLoop", true}});
  swiping->SetViewCenterForIndex(2);
  Fling(kMiddle, {-600, 0});
  RunSeconds(6);
  EXPECT_FALSE(swiping->GetViewItem());
}

TEST_P(ScrollWidgetTest, AFlungWheelCoastsRoundAndSnaps) {
  Fill<VerticalLayoutGroup>(24, {1000, 200});
  frame->AddComponent<ScrollView>();
  frame->AddComponent<ScrollRectCircle>();
  const auto wheel = frame->AddComponent<ScrollRectChildCenter>();
  Configure(wheel, {{"edgeAlpha", 0.25}});
  wheel->SetCenter("0");
  // Of 24 items the centred one is moved to sibling 12, which leaves items on both sides to scroll
  // to.
  EXPECT_EQ(wheel->CurrentCenter()->SiblingIndex(), 12);
  EXPECT_EQ(Centered(), "0");

  Fling({500, 100}, {0, 800}, 0.1);
  // The finger itself covers 800 units, four rows of 200; the rest of the way to 22 is coasting.
  EXPECT_EQ(Centered(4), "22");
  EXPECT_EQ(wheel->CurrentCenter()->Name(), "22");
  EXPECT_NEAR(content->Find("22")->GetComponent<CanvasGroup>()->Alpha(), 1, 0.01);
  // One row from the middle, the neighbour has already faded to the edge value.
  EXPECT_NEAR(content->Find("23")->GetComponent<CanvasGroup>()->Alpha(), 0.25, 0.01);

  TurnWheel(kMiddle, -2.8f);
  // From 22 the turn passes 23 and 0 to reach 1, three rows across the seam, and ends on a whole
  // row although 2.8 notches were turned.
  EXPECT_EQ(Centered(1), "1");
  EXPECT_EQ(wheel->CurrentCenter()->Name(), "1");
}

TEST_P(ScrollWidgetTest, ATapOnAWheelsItemPicksIt) {
  Fill<VerticalLayoutGroup>(24, {1000, 200});
  frame->AddComponent<ScrollView>();
  frame->AddComponent<ScrollRectCircle>();
  const auto wheel = frame->AddComponent<ScrollRectChildCenter>();
  wheel->SetCenter("5");
  ASSERT_EQ(Centered(), "5");
  // Two rows of 200 above the middle, which is item 3 when 5 is centred.
  constexpr Vec2 kTwoAbove = kMiddle + Vec2(0, 400);
  std::string tapped;
  for (const auto& item : content->Children()) {
    if (item->WorldRect().Contains(kTwoAbove)) tapped = item->Name();
  }
  ASSERT_EQ(tapped, "3");
  Tap(kTwoAbove);
  EXPECT_EQ(Centered(1.5), "3");
  EXPECT_EQ(wheel->CurrentCenter()->Name(), "3");
}

TEST_P(ScrollWidgetTest, APullPastTheEndLoadsOnePage) {
  Fill<VerticalLayoutGroup>(6, {1000, 200});
  const auto list = frame->AddComponent<ScrollRectPaged>();
  int requests = 0;
  list->SetActions({list, [&] { ++requests; }});
  // Starts each pull at the bottom of the list and returns the total of requests so far, not those
  // of this pull.
  const auto pull = [&](float distance) {
    list->SetVerticalNormalizedPosition(0);
    Drag({500, 100}, {0, distance});
    return requests;
  };
  // The distance that loads a page lies between 190 and 210. The third pull asks for nothing
  // because the first request is still open until PageLoadComplete.
  EXPECT_EQ(pull(190), 0);
  EXPECT_EQ(pull(210), 1);
  EXPECT_EQ(pull(600), 1);
  list->PageLoadComplete();
  EXPECT_EQ(pull(600), 2);
}

TEST_P(ScrollWidgetTest, ACarouselCountsItsStepsRoundAndRound) {
  for (int i = 0; i < 5; ++i) Box({}, frame);
  frame->SetActive(false);
  const auto carousel = frame->AddComponent<Carousel>();
  Configure(carousel, {{"cellSize", 400.0}, {"autoLoop", true}});
  frame->SetActive(true);
  std::vector<int> indexes;
  // The wait below goes by the number of reports, so the case does not depend on the time between
  // steps.
  carousel->onIndexChange.Add(carousel, [&](int index) { indexes.push_back(index); });
  while (indexes.size() < 6) RunFrames();
  EXPECT_THAT(indexes, ElementsAre(1, 2, 3, 4, 0, 1));
}

TEST_P(ScrollWidgetTest, TheDrumLayoutStepsByItsWidestChild) {
  const auto group = frame->AddComponent<ScrollLayoutGroup>();
  group->SetHorizontal(true);
  for (float width : {100, 80, 120}) Box({0, 0, width, 50}, frame);
  group->SetLayoutChildToCenter(frame->Child(1));
  RunFrames();
  // The step is 120, the widest child, so the left edges lie at -120 and 120 whatever the width of
  // each child.
  EXPECT_EQ(frame->Child(0)->WorldRect(), (Rect{-120, 950, 100, 50}));
  EXPECT_EQ(frame->Child(2)->WorldRect(), (Rect{120, 950, 120, 50}));
  EXPECT_THROW(group->GetLayoutChildIndex(frame), std::invalid_argument);
}

TEST_P(ScrollWidgetTest, AnItemHearsOnceOfEnteringAndLeavingTheView) {
  Fill<VerticalLayoutGroup>(10, {1000, 200});
  frame->AddComponent<ScrollView>();
  std::vector<bool> changes;
  // Child 5 starts 1000 below the top, just outside the view. The first notch brings it in, the
  // second changes nothing for it, and five back take it out.
  content->Child(5)->AddComponent<ScrollRectContentChild>()->isInChanged.Add(
      frame, [&](const auto&, IsInChangedEventArgs change) { changes.push_back(change.isIn); });
  RunFrames();
  EXPECT_TRUE(changes.empty());
  for (float notches : {-1, -1, 5}) TurnWheel(kMiddle, notches);
  EXPECT_THAT(changes, ElementsAre(true, false));
}

}  // namespace

TEST_P(ScrollWidgetTest, ALongListMakesTheRowsNearTheViewAndKeepsTheRoomOfTheOthers) {
  Fill<VerticalLayoutGroup>(0, {});
  content->GetComponent<VerticalLayoutGroup>()->SetGap(20);
  const auto view = frame->AddComponent<ScrollView>();
  const auto rows = content->AddComponent<LazyRows>();
  rows->Show(100, [&](size_t index) { Box({0, 0, 1000, 200}, content)->SetName(std::to_string(index)); });
  RunFrames(10);
  // The view and a view's height below it hold nine rows; a frame's batch may overshoot by a few.
  EXPECT_GE(rows->Made(), 9u);
  EXPECT_LT(rows->Made(), 16u);
  // The whole length is 20000 for the rows and 1980 for the gaps, and the content must have it
  // before most rows exist.
  constexpr float kWhole = 100 * 200 + 99 * 20;
  EXPECT_NEAR(content->Size().y, kWhole, 1);

  for (int frame = 0; frame < 60 && rows->Made() < rows->Count(); ++frame) {
    // Rows are made only near the view, so each pass jumps to the end again until none is left to
    // make.
    view->SetVerticalNormalizedPosition(0);
    RunFrames();
  }
  ASSERT_EQ(rows->Made(), 100u);
  RunFrames();
  EXPECT_NEAR(content->Size().y, kWhole, 1);
  EXPECT_EQ(content->Child(99)->Name(), "99");
  EXPECT_NEAR(content->Child(99)->WorldRect().Min().y, content->WorldRect().Min().y, 1);

  // A new listing starts again; a search through the screen makes the rest at once, but not of a
  // list that is hidden.
  rows->Show(30, [&](size_t) { Box({0, 0, 1000, 200}, content); });
  frame->SetActive(false);
  EXPECT_FALSE(LazyRows::MakeAllShown());
  frame->SetActive(true);
  EXPECT_TRUE(LazyRows::MakeAllShown());
  EXPECT_EQ(rows->Made(), 30u);
}

/// A row of cards, as a course shelf is, beside a card that is not one of them.
TEST_P(ScrollWidgetTest, ALongRowMakesTheCardsNearTheViewAndKeepsTheRoomOfTheOthers) {
  Fill<HorizontalLayoutGroup>(0, {});
  content->GetComponent<HorizontalLayoutGroup>()->SetGap(24);
  // This inactive card takes no room in the layout but is child 0, so the card named "49" is child
  // 50 below.
  Box({0, 0, 300, 300}, content)->SetActive(false);
  const auto view = frame->AddComponent<ScrollView>();
  view->SetHorizontal(true);
  const auto cards = content->AddComponent<LazyRows>();
  cards->Show(50, [&](size_t index) { Box({0, 0, 300, 300}, content)->SetName(std::to_string(index)); });
  RunFrames(10);
  // The view and a view's width to its right hold seven cards.
  EXPECT_GE(cards->Made(), 7u);
  EXPECT_LT(cards->Made(), 12u);
  constexpr float kWhole = 50 * 300 + 49 * 24;
  EXPECT_NEAR(content->Size().x, kWhole, 1);
  EXPECT_NEAR(content->Size().y, 300, 1);

  for (int frame = 0; frame < 60 && cards->Made() < cards->Count(); ++frame) {
    view->SetHorizontalNormalizedPosition(1);
    RunFrames();
  }
  ASSERT_EQ(cards->Made(), 50u);
  RunFrames();
  EXPECT_NEAR(content->Size().x, kWhole, 1);
  EXPECT_EQ(content->Child(50)->Name(), "49");
  EXPECT_NEAR(content->Child(50)->WorldRect().Max().x, content->WorldRect().Max().x, 1);
}
