/*
 * Runs timers, waiters, coroutines, rectangles, layouts and colliders inside the engine test
 * fixture. Tests that depend on time or layout create their objects, advance the engine with
 * RunFrames or RunSeconds, and then compare what callbacks recorded or where objects ended up. The
 * frame rate set by the fixture decides which values a callback sees, so changing it changes the
 * expected lists.
 */
#include "tests/support/engine_test.h"

#include "engine/base/clock.h"
#include "engine/ui/layout_fitters.h"
#include "zorl/engine/collider_extension.h"
#include "zorl/engine/coroutine_runner.h"
#include "zorl/engine/overlapped_uniform_progresses_calculator.h"
#include "zorl/engine/rounded_rectangle.h"
#include "zorl/engine/scroll_layout_group.h"
#include "zorl/engine/timer.h"
#include "zorl/engine/transform_extension.h"
#include "zorl/engine/waiters.h"

namespace {

using namespace Zorl::UnityCoreModule;
using namespace RectTransformExtension;
using testing::ElementsAre;

class ZorlEngineTest : public EngineTest {
 protected:
  // A frame lasts 0.25 seconds, which a float holds exactly, so shares such as 0.5 can be compared
  // without tolerance.
  ZorlEngineTest() { framesPerSecond = 4; }
};

// The waiter is taken by value so that the coroutine keeps its own copy while suspended; a
// reference to a temporary would dangle.
Routine Await(auto wait) { co_await wait; }

TEST_F(ZorlEngineTest, ATimerCountsDownAndLoopsButCompletesOnlyWhenLetTo) {
  bool signedIn = false;
  // The hook captures the local by reference, so setting signedIn later changes the answer for the
  // running timer.
  Zorl::UnityCoreModule::TimerHooks::Current().completes = [&] { return signedIn; };
  const auto timer = Make<Zorl::UnityCoreModule::Timer>();
  std::vector<float> seconds;
  int completions = 0;
  timer->SetFrom(2);
  // The time is held to the starting value of 2. The first pass then ends after 2 seconds, and at
  // 2.5 seconds the second pass is 0.5 / 2 = 0.25 done.
  timer->SetTime(9);
  timer->SecondChanged.Add(timer, [&](auto, auto, float second, float) { seconds.push_back(second); });
  timer->Completed.Add(timer, [&](auto) {
    ++completions;
    // Turning timing back on here must not lead to a second completion in the seconds still to
    // run.
    timer->timing = true;
  });
  timer->loopTime = 1;
  timer->timing = true;
  RunSeconds(2.5);
  EXPECT_EQ(timer->Progress(), 0.25f);
  signedIn = true;
  RunSeconds(5);
  // The first pass lists only 1 and 0, since the timer already stood at 2 when the handler was
  // added. The second pass begins with the change back to 2.
  EXPECT_THAT(seconds, ElementsAre(1, 0, 2, 1, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_THROW(timer->SetProgress(2), std::overflow_error);
}

TEST_F(ZorlEngineTest, WaitersTellWhichOneEndedAndHowFarTheyAre) {
  std::vector<float> lagging, leading;
  const Waiter never = Waiter::True([] { return false; });
  const Waiter timed = Waiter::Progress(Waiter::ScaledTime(0.5f), [&](float share) { lagging.push_back(share); });
  const auto host = Make<Component>();
  // Both combinations use the same timed waiter, yet each share is reported once. The originals
  // are asked for Completed below, so they must share their state with the combinations.
  const Routine either = host->StartRoutine(Await(never | timed)), both = host->StartRoutine(Await(never & timed));
  host->StartRoutine(Await(WaitDuring(0.5f, [&](float share) { leading.push_back(share); })));
  RunFrames(5);
  EXPECT_TRUE(either.IsFinished() && timed.Completed());
  EXPECT_FALSE(both.IsFinished() || never.Completed());
  // Waiter::Progress reports the starting 0 as well, while WaitDuring first reports after a frame:
  // 0.25 / 0.5 = 0.5.
  EXPECT_THAT(lagging, ElementsAre(0, 0.5f, 1));
  EXPECT_THAT(leading, ElementsAre(0.5f, 1));
}

TEST_F(ZorlEngineTest, AWaitDuringRealTimeTellsItsShareByTheClockOnTheWallWhateverTheTimeScale) {
  Clock::SetTimeScale(0.5f);
  std::vector<float> real, scaled, none;
  const auto host = Make<Component>();
  host->StartRoutine(Await(WaitDuringRealtime(0.5f, [&](float share) { real.push_back(share); })));
  host->StartRoutine(Await(WaitDuring(0.5f, [&](float share) { scaled.push_back(share); })));
  // A duration of zero must report 1 once, without dividing by zero.
  host->StartRoutine(Await(WaitDuringRealtime(0, [&](float share) { none.push_back(share); })));
  host->StartRoutine(Await(WaitDuringRealtime(0.5f)));
  RunFrames(5);
  EXPECT_THAT(real, ElementsAre(0.5f, 1));
  // At half speed a frame adds 0.125 scaled seconds, a quarter of the duration, so this wait needs
  // four reports where the real one needs two.
  EXPECT_THAT(scaled, ElementsAre(0.25f, 0.5f, 0.75f, 1));
  EXPECT_THAT(none, ElementsAre(1));
}

TEST_F(ZorlEngineTest, TheRunnerStopsAllThatRunsUnderAnId) {
  std::string notes;
  const auto note = [&](char letter) {
    // The letter is captured by value because the parameter is gone by the time the action runs, a
    // second later.
    return WrappedEnumerator({.enumerator = Await(WaitSeconds(1)), .action = [&, letter] { notes += letter; }});
  };
  // A default Guid has to be a new id: if these two were equal, Stop would end c as well.
  Guid stopped, kept;
  CoroutineRunner::Start(note('a'), stopped);
  CoroutineRunner::Join(note('b'), stopped);
  CoroutineRunner::Start(note('c'), kept);
  CoroutineRunner::Stop({stopped, Guid{}});
  RunSeconds(2);
  // By now c has finished and nothing runs under kept, so Join refuses and d is never noted.
  EXPECT_FALSE(CoroutineRunner::Join(note('d'), kept));
  EXPECT_EQ(notes, "c");
}

TEST_F(ZorlEngineTest, RectanglesKeepTheirPlaceAndOfferOnlyTheValuesTheyHave) {
  const auto box = SceneObject::Create("box"), neighbour = SceneObject::Create("neighbour");
  const Rect place = box->WorldRect();
  // The calls apply from the inside out. An empty argument leaves that axis as it was, so only the
  // horizontal anchors are spread to 0 and 1.
  SetAnchorMax(SetAnchorMin(SetPivot(box, 0, 1), 0, {}), 1, {});
  SetWidth(box, 7);
  EXPECT_EQ(AdjustRect(box), place);
  EXPECT_EQ(GetRight(box), 490);
  EXPECT_EQ(GetHeight(box), 100);
  // A stretched axis has margins but no width of its own, so reading the width throws, and the
  // SetWidth above left the rectangle in place.
  EXPECT_THROW(GetWidth(box), std::logic_error);

  // Both boxes are 100 wide, so at 100 their edges just touch, which counts as overlapping.
  EXPECT_TRUE(OverLaps(box, SetPosX(neighbour, 100)));
  EXPECT_FALSE(OverLaps(box, SetPosX(neighbour, 101)));
  SetAfterSibling(box, neighbour);
  EXPECT_EQ(box->SiblingIndex(), neighbour->SiblingIndex() + 1);

  const auto child = SceneObject::Create("child", SetLocalScale(box, 2, 2));
  child->SetScale(3);
  // The child starts at a world scale of 2 * 3 = 6 in x and y; only x is changed, to 1.
  EXPECT_EQ(SetLossyScale(child, 1, {})->WorldScale(), Vec3(1, 6, 3));
}

TEST_F(ZorlEngineTest, ARoundedRectangleConvertsItsRadiiAndKeepsThemWithinItsSides) {
  const auto shape = Make<UI::RoundedRectangle>();
  shape->Host()->SetSize({200, 100});
  // Radii as fractions of the shorter side, or in units; each is kept within what the rectangle allows.
  struct Case {
    bool isNormalized;
    Vec4 radii, kept;
  };
  const Case cases[] = {
      {true, Vec4(0.5f), Vec4(0.5f)},  // a stadium: two half circles and the straight edges between them
      {true, Vec4(0.8f), Vec4(0.5f)},
      {false, Vec4(10, 20, 30, 40), Vec4(10, 20, 30, 40)},
      {false, Vec4(-5, 20, 30, 40), Vec4(0, 20, 30, 40)},
      {true, Vec4(0), Vec4(0)},
  };
  for (const Case& c : cases) {
    shape->SetNormalized(c.isNormalized);
    // The mode is set first because switching it converts the radii already stored.
    shape->SetCornerRadii(c.radii);
    EXPECT_EQ(shape->CornerRadii(), c.radii);
    // Building the mesh is what limits the stored radii: 0.8 reads back unchanged before this call
    // and as 0.5 after it.
    const int vertices = shape->GetMesh().VertexCount();
    EXPECT_EQ(shape->CornerRadii(), c.kept) << c.radii.x;
    // Without radii it is the plain rectangle.
    EXPECT_EQ(vertices == 4, c.kept == Vec4(0)) << c.radii.x;
  }
  shape->SetNormalized(true);
  shape->SetUpperLeftCornerRadius(0.25f);
  shape->SetNormalized(false);
  // The shorter side is 100, so 0.25 becomes 25 units and converts back the same way.
  EXPECT_FLOAT_EQ(shape->UpperLeftCornerRadius(), 25);
  shape->SetNormalized(true);
  EXPECT_FLOAT_EQ(shape->UpperLeftCornerRadius(), 0.25f);
  EXPECT_EQ(shape->UpperRightCornerRadius(), shape->CornerRadii()[1]);
  EXPECT_EQ(shape->LowerLeftCornerRadius(), shape->CornerRadii()[2]);
  EXPECT_EQ(shape->LowerRightCornerRadius(), shape->CornerRadii()[3]);
}

TEST_F(ZorlEngineTest, AScrollLayoutGroupPutsEachChildAsManyStepsFromTheCentreAsItsIndexFromTheCentreIndex) {
  const auto group = Make<UI::ScrollLayoutGroup>();
  group->Host()->SetSize({300, 100});
  group->SetHorizontal(true);
  std::vector<Ref<SceneObject>> cells;
  for (const float width : {100, 100, 60}) {
    const auto cell = Make<LayoutElement>(group->Host(), "cell");
    cell->SetPreferredSize({width, 50});
    cells.push_back(cell->Host());
  }
  EXPECT_EQ(group->LayoutChildrenCount(), 3);
  RunFrames();
  const float first = cells[0]->OffsetMin().x;
  // A step is the widest child's width; a fractional index rolls the row part of a step.
  for (const float centre : {1.f, 0.5f, 2.f, 0.f}) {
    // Index 0.5 moves the row by 50 and index 2 by 200. Ending on 0 checks that it returns to
    // where it began.
    group->SetCenterIndex(centre);
    RunFrames();
    EXPECT_EQ(group->CenterIndex(), centre);
    EXPECT_FLOAT_EQ(cells[0]->OffsetMin().x, first - 100 * centre) << centre;
    EXPECT_FLOAT_EQ(cells[1]->OffsetMin().x - cells[0]->OffsetMin().x, 100) << centre;
  }
  group->SetLayoutChildToCenter(cells[2]);
  EXPECT_EQ(group->CenterIndex(), 2);
  // The group's own host is not one of its children, so it has no index.
  EXPECT_THROW(group->GetLayoutChildIndex(group->Host()), std::invalid_argument);
}

TEST_F(ZorlEngineTest, RandomPointsFallInsideAPolygonOrGiveUp) {
  const auto polygon = Make<PolygonCollider2D>();
  polygon->points = {{0, 0}, {100, 0}, {0, 100}};
  polygon->Host()->SetRotation(120);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(polygon->OverlapPoint(Collider2DExtension::RandomInside(polygon)));
  // At scale 0 the polygon has no area to hit, so the search must end and fall back to the host's
  // position.
  Collider2DExtension::Scale(polygon, 0);
  EXPECT_EQ(Collider2DExtension::RandomInside(polygon), polygon->Host()->Position());
}

TEST(OverlappedProgressesTest, SpreadsTheWindowsEvenly) {
  // Each window overlaps the next by half, so three windows of length 0.5 start at 0, 0.25 and
  // 0.5. At a total of 0.5 they are 1, 0.5 and 0 done.
  OverlappedUniformProgressesCalculator items(3, 0.5f);
  items.SetTotalProgress(0.5f);
  // The refused value must leave the earlier 0.5 in place, which the update below then uses.
  EXPECT_THROW(items.SetTotalProgress(1.5f), std::out_of_range);
  items.Update();
  EXPECT_EQ(Vec3(items[0], items[1], items[2]), Vec3(1, 0.5f, 0));
}

}  // namespace
