/*
 * Lays out small screens from templates and compares world rectangles, to check how a header moves
 * with the page below it and where it ends when it reaches for a card. Upwards is positive here: a
 * rectangle's y is its foot and Max().y its top.
 */
#include "widgets/kit/header_follow.h"

#include "engine/templates/templates.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/engine_test.h"

namespace {

class HeaderFollowTest : public EngineTest {};

TEST_F(HeaderFollowTest, AHeaderGoesUpWithItsPageUntilOnlyThePartBehindTheBarIsLeft) {
  const auto screen = Templates::InstantiateText(R"(
    <Screen title="会员中心" ink="white">
      <Hero height="600"/>
      <ScrollView movement="clamped"><Object height="6000"/></ScrollView>
    </Screen>)");
  // Sizes and positions are settled by the layout in frames, so nothing may be measured before.
  RunFrames(2);
  const Ref<SceneObject> header = screen->GetComponentInChildren<HeaderFollow>()->Host();
  const auto page = screen->GetComponentInChildren<ScrollView>();
  const float top = header->WorldRect().Max().y, barBottom = screen->FindDescendant("bar")->WorldRect().y;
  // Returns how far the page really moved, not how far it was asked to, so that a clamped scroll
  // cannot pass for a header that failed to follow.
  const auto scrollDown = [&](float distance) {
    const float pageTop = page->Content()->WorldRect().Max().y;
    page->Content()->SetAnchoredPosition(page->Content()->AnchoredPosition() + Vec2(0, distance));
    RunFrames(2);
    return page->Content()->WorldRect().Max().y - pageTop;
  };

  const float firstMove = scrollDown(200);
  ASSERT_NEAR(firstMove, 200, 1);
  EXPECT_NEAR(header->WorldRect().Max().y, top + 200, 1);
  // Far down the page, the header's foot stays at the bar's, so the bar keeps its colour and the page goes under it.
  scrollDown(2000);
  EXPECT_NEAR(header->WorldRect().y, barBottom, 1);
  // Undoes both scrolls, 200 + 2000. The header must return to its exact start, with nothing left
  // over from the time it was held at the bar.
  scrollDown(-2200);
  EXPECT_NEAR(header->WorldRect().Max().y, top, 1);
}

TEST_F(HeaderFollowTest, APageSpreadsItsFewPartsOverTheViewAndAHeaderThatReachesEndsHalfwayDownItsCard) {
  const auto screen = Templates::InstantiateText(R"(
    <Screen title="钱包" ink="white">
      <Hero height="600" reaches="@card"/>
      <Page>
        <Spacer/>
        <Card name="card" height="400"/>
        <Spacer/>
        <Object name="notes" height="200"/>
      </Page>
    </Screen>)");
  RunFrames(3);
  const Rect view = screen->GetComponentInChildren<ScrollView>()->Viewport()->WorldRect();
  const Rect card = screen->FindDescendant("card")->WorldRect(), notes = screen->FindDescendant("notes")->WorldRect();
  const Rect header = screen->GetComponentInChildren<HeaderFollow>()->Host()->WorldRect();
  // The two spacers share what the parts leave, so the notes end a margin above the view's foot.
  const float above = view.Max().y - card.Max().y, below = card.y - notes.Max().y;
  // Without a share for the upper spacer the card would sit near the top of the view.
  EXPECT_GT(above, 400);
  EXPECT_NEAR(below, above, 20);
  EXPECT_LT(notes.y - view.y, 100);
  // The header's own height of 600 gives way here: its foot is placed at the card's middle,
  // wherever the spacers have put the card.
  EXPECT_NEAR(header.y, card.Center().y, 1);
}

}  // namespace
