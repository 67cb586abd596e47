/*
 * Lays out small trees of objects with known sizes and compares the resulting rectangles with sums
 * worked out by hand. Items carry size hints, groups and fitters turn these into places, and Place
 * reads a place as left, top, width and height. A layout is brought up to date either by running
 * frames or at once by Layout::Rebuild, and must be before a place is read.
 */
#include "engine/ui/layout_fitters.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen.h"
#include "tests/support/engine_test.h"

namespace {

/// Wraps like a text: so many units of line, 50 high a line.
class Paragraph : public Component, public LayoutContent {
 public:
  void SetLength(float newLength) {
    length = newLength;
    // The layout is told of the new length, since it measures again only what is marked as
    // changed.
    Layout::MarkDirty(*Host());
  }
  LayoutSize MeasureContent(int axis) const override {
    ++measureCount;
    // The height comes from the width the object has now, so the width must be settled first. The
    // floor of 1 avoids dividing by a width of zero.
    const float height = 50 * std::ceil(length / std::max(Host()->Size().x, 1.f));
    // Across, it would like its whole length but accepts any width down to none; downwards, it
    // insists on the height of its lines.
    return axis == kHorizontal ? LayoutSize{0, length} : LayoutSize{height, height};
  }

  float length = 0;
  mutable int measureCount = 0;
};

class LayoutTest : public EngineTest {
 protected:
  // A size of -1 leaves that axis open for the group to decide.
  static Ref<SceneObject> Item(const Ref<Component>& group, Vec2 size, float grow = 0) {
    const auto item = SceneObject::Create("item", group->Host());
    item->SetHints({size, grow});
    return item;
  }
  template <class Group>
  static Ref<Group> Sized(Vec2 size) {
    const auto group = Make<Group>();
    group->Host()->SetSize(size);
    // Without a fixed size the group would take the size of its content.
    group->Host()->SetFixedSize(size);
    return group;
  }
  /// From the parent's top left, downwards.
  static Vec4 Place(const Ref<SceneObject>& item) { return {item->OffsetMin().x, -item->OffsetMax().y, item->Size()}; }
};

TEST_F(LayoutTest, GrowingChildrenShareTheRestEquallyWhateverTheyHold) {
  const auto row = Sized<HorizontalLayoutGroup>({1000, 200});
  row->SetPadding({10, 20, 10, 20});
  row->SetGap(30);
  // Padding leaves 960 across; less the icon's 100 and two gaps of 30, 800 remain, 400 for each
  // growing child. The long paragraph gets no more than the empty item. The inactive and the
  // floating child below take neither room nor a gap.
  const auto icon = Item(row, {100, 100}), wordy = Item(row, {-1, -1}, 1), empty = Item(row, {-1, -1}, 1);
  wordy->AddComponent<Paragraph>()->SetLength(2000);
  Item(row, {500, 500})->SetActive(false);
  Item(row, {})->SetHints({.fixedSize{500}, .isFloating = true});
  RunFrames();
  EXPECT_EQ(Place(icon), Vec4(20, 50, 100, 100));
  EXPECT_EQ(Place(wordy), Vec4(150, 10, 400, 180));
  EXPECT_EQ(Place(empty), Vec4(580, 10, 400, 180));
}

TEST_F(LayoutTest, AMaximumHoldsAGrowingOrStretchedChildAndTheRestGoesElsewhere) {
  const auto row = Sized<HorizontalLayoutGroup>({1000, 200});
  row->SetJustify(LayoutJustify::Center);
  // An equal share would be 500 each; the first stops at 300, and the other takes the remaining
  // 700.
  const auto capped = Item(row, {-1, -1}, 1), other = Item(row, {-1, -1}, 1);
  capped->AddComponent<LayoutElement>()->SetMaxSize({300, -1});
  RunFrames();
  EXPECT_EQ(Place(capped).z, 300);
  EXPECT_EQ(Place(other), Vec4(300, 0, 700, 200));

  // Alone in its row, it stands in the middle, as it does stretched across a column.
  other->SetActive(false);
  RunFrames();
  // The 700 left over is split evenly, 350 on either side.
  EXPECT_EQ(Place(capped), Vec4(350, 0, 300, 200));
  const auto column = Sized<VerticalLayoutGroup>({1000, 800});
  const auto button = Item(column, {-1, 100});
  button->AddComponent<LayoutElement>()->SetMaxSize({400, -1});
  RunFrames();
  EXPECT_EQ(Place(button), Vec4(300, 0, 400, 100));
}

TEST_F(LayoutTest, JustifyPlacesTheSpareRoom) {
  const auto column = Sized<VerticalLayoutGroup>({300, 800});
  column->SetAlign(LayoutAlign::End);
  const auto first = Item(column, {100, 100}), second = Item(column, {100, 100});
  using enum LayoutJustify;
  // Two items of 100 leave 600 spare. SpaceAround gives each item 300, half on either side, so the
  // tops are 150 and 150 + 100 + 300 = 550. SpaceEvenly makes three equal spaces of 200.
  for (const auto& [justify, tops] : std::map<LayoutJustify, Vec2>{{Start, {0, 100}},
                                                                   {Center, {300, 400}},
                                                                   {End, {600, 700}},
                                                                   {SpaceBetween, {0, 700}},
                                                                   {SpaceAround, {150, 550}},
                                                                   {SpaceEvenly, {200, 500}}}) {
    column->SetJustify(justify);
    Layout::Rebuild();
    EXPECT_EQ(Vec2(Place(first).y, Place(second).y), tops);
    EXPECT_EQ(Place(first).x, 200);
  }
}

TEST_F(LayoutTest, WrappedContentSetsTheHeightOfEverythingAroundItAndOnlyChangesAreMeasured) {
  const auto list = Make<VerticalLayoutGroup>();
  list->Host()->SetAnchors({0, 1}, {1, 1});
  list->Host()->SetSizeDelta({0, 0});
  std::vector<Ref<Paragraph>> paragraphs;
  for (int i = 0; i < 2; ++i) {
    // The row fills a plain item of the list, so its wrapped height has to reach the list through
    // an object that is not itself a group.
    const auto row = Make<HorizontalLayoutGroup>(Item(list, {-1, -1}));
    row->Host()->FillParent();
    Item(row, {80, 80});
    paragraphs.push_back(Item(row, {-1, -1})->AddComponent<Paragraph>());
    paragraphs.back()->SetLength(2500);
  }
  RunFrames();
  // Each paragraph wraps to three lines of 50, so two rows of 150.
  EXPECT_EQ(list->Host()->Size().y, 300);
  // Frames in which nothing changed lay nothing out.
  const size_t arranged = Layout::Arrangements();
  RunFrames(3);
  EXPECT_EQ(Layout::Arrangements(), arranged);

  // Reset once the layout has settled, so that only measurements caused by the next changes count.
  // Moving the list and shortening the other paragraph must not measure this one again.
  paragraphs[1]->measureCount = 0;
  list->Host()->SetAnchoredPosition({0, 77});
  paragraphs[0]->SetLength(100);
  RunFrames(3);
  // The short paragraph needs one line of 50, so its row falls to the 80 of the item beside it: 80
  // + 150.
  EXPECT_EQ(list->Host()->Size().y, 230);
  EXPECT_EQ(paragraphs[1]->measureCount, 0);
  EXPECT_GT(Layout::Arrangements(), arranged);

  list->Host()->SetSizeDelta({-500, 0});
  Layout::Rebuild();
  // With 500 less width the long paragraph wraps to five lines: 80 + 250.
  EXPECT_EQ(list->Host()->Size().y, 330);
}

TEST_F(LayoutTest, AGroupThatLeavesSizesAloneFollowsThem) {
  const auto row = Make<HorizontalLayoutGroup>();
  row->SetSizesChildren(false);
  const auto first = Item(row, {-1, -1}), second = Item(row, {-1, -1});
  RunFrames();
  // The group is not told of this change; it must notice it, move the second child to 250 and
  // widen itself to 350.
  first->SetWidth(250);
  RunFrames();
  EXPECT_EQ(Place(second), Vec4(250, 0, 100, 100));
  EXPECT_EQ(row->Host()->Size(), Vec2(350, 100));
}

TEST_F(LayoutTest, GridCellsShareTheWidthOrWrap) {
  const auto grid = Sized<GridLayoutGroup>({640, 1000});
  grid->SetGap({20, 10});
  grid->SetColumns(3);
  Ref<SceneObject> last;
  // Three columns with two gaps of 20 in 640 are 200 wide, and an aspect of 2 makes them 100 high.
  // The fifth cell is second in the second row, at 200 + 20 across and 100 + 10 down.
  for (int i = 0; i < 5; ++i) (last = Item(grid, {-1, -1}))->AddComponent<AspectRatioFitter>()->SetAspect(2);
  RunFrames();
  EXPECT_EQ(Place(last), Vec4(220, 110, 200, 100));

  // Zero columns means as many as fit: 310 + 20 + 310 fills 640 exactly, so two. The fifth cell
  // starts the third row, at 2 * (50 + 10).
  grid->SetColumns(0);
  grid->SetCellSize({310, 50});
  RunFrames();
  EXPECT_EQ(Place(last), Vec4(0, 120, 310, 50));
}

TEST_F(LayoutTest, APageWideGridFitsMoreCellsOfAPhonesWidthOnATablet) {
  // A page's room on a phone, and on a tablet whose canvas is 360 units wider; a grid narrower than that keeps its
  // count.
  struct Case {
    glm::ivec2 pixels;
    float room;
    bool follows;
    float cellWidth;
  };
  // Four columns on the phone are (984 - 3 * 28) / 4 = 225. On the tablet the following grid takes
  // a fifth, (1344 - 4 * 28) / 5 = 246.4, and the one that does not follow stays at four, 315
  // each.
  for (const Case& c : {Case{{540, 960}, 984, true, 225}, Case{{768, 1024}, 1344, true, 246.4f},
                        Case{{768, 1024}, 1344, false, 315}, Case{{768, 1024}, 300, true, 54}}) {
    Screen::Launch(c.pixels);
    const auto grid = Sized<GridLayoutGroup>({c.room, 1000});
    grid->SetGap({28, 28});
    grid->SetColumns(4);
    grid->SetFollowsWidth(c.follows);
    for (int i = 0; i < 6; ++i) Item(grid, {-1, 100});
    RunFrames();
    EXPECT_FLOAT_EQ(grid->Host()->Children()[1]->Size().x, c.cellWidth) << c.room << " " << c.follows;
  }
  // The screen's size is shared state, so the last case's tablet is not left behind.
  Screen::Launch(Screen::kReferenceSize);
}

TEST_F(LayoutTest, FittersSizeObjectsOutsideGroups) {
  const auto paragraph = Make<Paragraph>();
  // At a width of 100, a length of 420 takes five lines, 250 high. To cover that, the square
  // picture must be 250 each way; the cap below lowers both to 120.
  paragraph->SetLength(420);
  paragraph->Host()->AddComponent<ContentSizeFitter>();
  const auto picture = Make<AspectRatioFitter>(paragraph->Host());
  picture->SetAspectMode(AspectMode::EnvelopeParent);
  RunFrames();
  EXPECT_EQ(picture->Host()->Size(), Vec2(250));

  paragraph->Host()->AddComponent<LayoutElement>()->SetMaxSize({-1, 120});
  RunFrames();
  EXPECT_EQ(picture->Host()->Size(), Vec2(120));
}

}  // namespace
