#include "tests/support/engine_test.h"

#include "core/user_info_model.h"
#include "zorl/engine/collider_extension.h"
#include "zorl/engine/coroutine_runner.h"
#include "zorl/engine/overlapped_uniform_progresses_calculator.h"
#include "zorl/engine/timer.h"
#include "zorl/engine/transform_extension.h"
#include "zorl/engine/waiters.h"

namespace {

using namespace Zorl::UnityCoreModule;
using namespace RectTransformExtension;
using testing::ElementsAre;

class ZorlEngineTest : public EngineTest {
 protected:
  ZorlEngineTest() { framesPerSecond = 4; }
};

Routine Await(auto wait) { co_await wait; }

TEST_F(ZorlEngineTest, ATimerCountsDownAndLoopsButCompletesOnlyForAUser) {
  const auto timer = Make<Zorl::UnityCoreModule::Timer>();
  std::vector<float> seconds;
  int completions = 0;
  timer->SetFrom(2);
  timer->SetTime(9);
  timer->SecondChanged.Add(timer, [&](auto, auto, float second, float) { seconds.push_back(second); });
  timer->Completed.Add(timer, [&](auto) {
    ++completions;
    timer->timing = true;
  });
  timer->loopTime = 1;
  timer->timing = true;
  RunSeconds(2.5);
  EXPECT_EQ(timer->Progress(), 0.25f);
  UserInfoModel::Instance()->simpleUserInfo.userId = "1";
  RunSeconds(5);
  EXPECT_THAT(seconds, ElementsAre(1, 0, 2, 1, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_THROW(timer->SetProgress(2), std::overflow_error);
}

TEST_F(ZorlEngineTest, WaitersTellWhichOneEndedAndHowFarTheyAre) {
  std::vector<float> lagging, leading;
  const Waiter never = Waiter::True([] { return false; });
  const Waiter timed = Waiter::Progress(Waiter::ScaledTime(0.5f), [&](float share) { lagging.push_back(share); });
  const auto host = Make<Component>();
  const Routine either = host->StartRoutine(Await(never | timed)), both = host->StartRoutine(Await(never & timed));
  host->StartRoutine(Await(WaitDuring(0.5f, [&](float share) { leading.push_back(share); })));
  RunFrames(5);
  EXPECT_TRUE(either.IsFinished() && timed.Completed());
  EXPECT_FALSE(both.IsFinished() || never.Completed());
  EXPECT_THAT(lagging, ElementsAre(0, 0.5f, 1));
  EXPECT_THAT(leading, ElementsAre(0.5f, 1));
}

TEST_F(ZorlEngineTest, TheRunnerStopsAllThatRunsUnderAnId) {
  std::string notes;
  const auto note = [&](char letter) {
    return WrappedEnumerator({.enumerator = Await(WaitSeconds(1)), .action = [&, letter] { notes += letter; }});
  };
  Guid stopped, kept;
  CoroutineRunner::Start(note('a'), stopped);
  CoroutineRunner::Join(note('b'), stopped);
  CoroutineRunner::Start(note('c'), kept);
  CoroutineRunner::Stop({stopped, Guid{}});
  RunSeconds(2);
  EXPECT_FALSE(CoroutineRunner::Join(note('d'), kept));
  EXPECT_EQ(notes, "c");
}

TEST_F(ZorlEngineTest, RectanglesKeepTheirPlaceAndOfferOnlyTheValuesTheyHave) {
  const auto box = SceneObject::Create("box"), neighbour = SceneObject::Create("neighbour");
  const Rect place = box->WorldRect();
  SetAnchorMax(SetAnchorMin(SetPivot(box, 0, 1), 0, {}), 1, {});
  SetWidth(box, 7);
  EXPECT_EQ(AdjustRect(box), place);
  EXPECT_EQ(GetRight(box), 490);
  EXPECT_EQ(GetHeight(box), 100);
  EXPECT_THROW(GetWidth(box), std::logic_error);

  EXPECT_TRUE(OverLaps(box, SetPosX(neighbour, 100)));
  EXPECT_FALSE(OverLaps(box, SetPosX(neighbour, 101)));
  SetAfterSibling(box, neighbour);
  EXPECT_EQ(box->SiblingIndex(), neighbour->SiblingIndex() + 1);

  const auto child = SceneObject::Create("child", SetLocalScale(box, 2, 2));
  child->SetScale(3);
  EXPECT_EQ(SetLossyScale(child, 1, {})->WorldScale(), Vec3(1, 6, 3));
}

TEST_F(ZorlEngineTest, RandomPointsFallInsideAPolygonOrGiveUp) {
  const auto polygon = Make<PolygonCollider2D>();
  polygon->points = {{0, 0}, {100, 0}, {0, 100}};
  polygon->Host()->SetRotation(120);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(polygon->OverlapPoint(Collider2DExtension::RandomInside(polygon)));
  Collider2DExtension::Scale(polygon, 0);
  EXPECT_EQ(Collider2DExtension::RandomInside(polygon), polygon->Host()->Position());
}

TEST(OverlappedProgressesTest, SpreadsTheWindowsEvenly) {
  OverlappedUniformProgressesCalculator items(3, 0.5f);
  items.SetTotalProgress(0.5f);
  EXPECT_THROW(items.SetTotalProgress(1.5f), std::out_of_range);
  items.Update();
  EXPECT_EQ(Vec3(items[0], items[1], items[2]), Vec3(1, 0.5f, 0));
}

}  // namespace
