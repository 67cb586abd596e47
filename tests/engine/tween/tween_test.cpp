/*
 * Checks easing shapes, animation curves and tweens by running the engine for set times and
 * comparing where the box stands. The fixture's tweens mostly move one shared box, and callbacks
 * append letters to one string, so a single comparison shows both which callbacks ran and in what
 * order.
 */
#include "engine/tween/tween.h"

#include "engine/base/clock.h"
#include "tests/support/engine_test.h"

namespace {

constexpr float kClose = 0.01f;

class TweenTest : public EngineTest {
 protected:
  TweenTest() { box->SetLocalPosition({0, 0}); }

  float X() const { return box->LocalPosition().x; }
  // Linear easing makes the position proportional to time, which lets the tests work out the
  // expected values by hand.
  Tween Slide(float to, float seconds) const { return Tween::MoveLocalX(box, to, seconds).Ease(Ease::Linear); }
  Action Note(char letter) {
    return [this, letter] { notes += letter; };
  }

  Ref<SceneObject> box = SceneObject::Create("box");
  std::string notes;
};

TEST(EaseTest, ShapesMatchTheirUsualValues) {
  const std::tuple<Ease, float, float> cases[] = {{Ease::OutQuad, 0.5f, 0.75f},     {Ease::InCubic, 0.5f, 0.125f},
                                                  {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutSine, 0.5f, 0.7071f},
                                                  {Ease::OutBack, 0.5f, 1.0877f},   {Ease::OutBounce, 0.5f, 0.7656f},
                                                  {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::OutElastic, 0.5f, 1.0156f}};
  for (const auto& [ease, t, expected] : cases) EXPECT_NEAR(Eased(ease, t), expected, 1e-3) << static_cast<int>(ease);
}

TEST(AnimationCurveTest, IsWrittenAsAnEasingOrAsKeys) {
  EXPECT_FLOAT_EQ(FromValue<AnimationCurve>("in-quad").Evaluate(0.5f), 0.25f);
  // Both keys lie on the line where the value is twice the time, so 0.5 gives 1.
  EXPECT_FLOAT_EQ(FromValue<AnimationCurve>("0 0 2; 2 4 2").Evaluate(0.5f), 1);
  const auto hill = FromValue<AnimationCurve>(ToValue(FromValue<AnimationCurve>("0 0; 1 10; 2 0")));
  EXPECT_FLOAT_EQ(hill.Evaluate(0.5f), 5);
  // Past the last key the curve holds that key's value.
  EXPECT_FLOAT_EQ(hill.Evaluate(9), 0);
  EXPECT_THROW(FromValue<AnimationCurve>("1 0; 0 1"), std::invalid_argument);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndLoopsThereAndBack) {
  Slide(300, 1).Delay(0.5f).Loops(2, LoopType::Yoyo).OnComplete(Note('c'));
  RunSeconds(0.25);
  // Moved during the delay: the tween must start from 100, not from the 0 it had when created.
  box->SetLocalPosition({100, 0});
  RunSeconds(0.75);
  // One second in, half of it delay, the box is halfway from 100 to 300.
  EXPECT_NEAR(X(), 200, kClose);
  RunSeconds(0.75);
  // The way back began at 1.5 seconds, so at 1.75 it has covered a quarter of the 200 units, down
  // from 300.
  EXPECT_NEAR(X(), 250, kClose);
  RunSeconds(2);
  EXPECT_NEAR(X(), 100, kClose);
  EXPECT_EQ(notes, "c");
}

TEST_F(TweenTest, ASequenceRunsItsPartsInOrderOnEveryPass) {
  // One pass lasts 1 second: a at 0, b at 0.25 when the joined scale ends, c at 0.6 although it is
  // added last, and d at 1.
  Tween::Sequence(box)
      .AppendCallback(Note('a'))
      .Append(Slide(100, 0.5f))
      .Join(Tween::Scale(box, 2, 0.25f).OnComplete(Note('b')))
      .AppendInterval(0.25f)
      .Append(Slide(300, 0.25f))
      .AppendCallback(Note('d'))
      .InsertCallback(0.6f, Note('c'))
      .Loops(2)
      .OnComplete(Note('!'));
  RunSeconds(1.25);
  // A quarter second into the second pass, the first slide is half done from 0 again, not from the
  // 300 where the first pass ended.
  EXPECT_NEAR(X(), 50, kClose);
  RunSeconds(1);
  EXPECT_EQ(X(), 300);
  EXPECT_EQ(notes, "abcdabcd!");
}

TEST_F(TweenTest, IsPausedAndKilledByIdTargetAndSubtreeAndDiesWithItsOwners) {
  const auto child = SceneObject::Create("child", box), other = SceneObject::Create("other");
  const Tween named = Slide(100, 1).Id("slide"), below = Tween::Scale(child, 2, 1);
  // Its completion destroys the object that the next two tweens depend on, one as its target and
  // one as its owner, so neither may write an x.
  const Tween real = Tween::Scale(other, 2, 1).RealTime().OnComplete([&] { other->Destroy(); });
  Tween::Rotate(other, 90, 2).RealTime().OnComplete(Note('x'));
  Tween::Rotate(box, 90, 1).OwnedBy(other).OnComplete(Note('x'));

  Tween::WithId("slide").Pause();
  EXPECT_FALSE(named.IsPlaying());
  Tween::Of(child).Kill();
  EXPECT_TRUE(below.IsOver());
  // Stops scaled time, so that only the real-time tweens advance and the box's one-second rotation
  // cannot finish before its owner is destroyed.
  Clock::SetTimeScale(0);
  RunSeconds(1);
  EXPECT_TRUE(real.IsOver());
  Clock::SetTimeScale(1);
  RunSeconds(2);
  // Still paused after 2 seconds of running time.
  EXPECT_EQ(X(), 0);
  // Completing reaches the paused slide too and puts it at its end.
  Tween::Under(Scene::Current().Root()).Complete();
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(notes, "");
}

TEST_F(TweenTest, ArcsPathsAndSwingsPassWhereTheyShould) {
  Tween::JumpLocal(box, {100, 0}, 40, 1, 1).Ease(Ease::Linear);
  RunSeconds(0.5);
  EXPECT_NEAR(box->LocalPosition().y, 40, kClose);
  RunSeconds(0.5);

  Tween::PathLocal(box, {{100, 300}, {0, 300}}, 1).Ease(Ease::Linear);
  RunSeconds(0.5);
  // From (100, 0) the path is 300 up and then 100 left. Half of its 400 units is 200, still on the
  // first leg, so speed is even along the length rather than per point.
  EXPECT_NEAR(box->LocalPosition().y, 200, kClose);
  RunSeconds(0.5);

  for (const bool shakes : {true, false}) {
    shakes ? Tween::Shake(box, Vec2(30), 0.5f) : Tween::Punch(box, {30, 0}, 0.5f);
    RunSeconds(0.1);
    // Early on, both kinds displace the box by the full strength of 30, and at the end they must
    // restore its position exactly.
    EXPECT_NEAR(glm::distance(box->LocalPosition(), Vec2(0, 300)), 30, 0.1);
    RunSeconds(0.5);
    EXPECT_EQ(box->LocalPosition(), Vec2(0, 300));
  }
}

TEST_F(TweenTest, ARoutineCanAwaitIt) {
  // The object is a parameter because a coroutine keeps its parameters in its own frame across the
  // wait.
  const auto slide = [](Ref<SceneObject> object) -> Routine { co_await Tween::MoveLocal(object, {9, 0}, 0.5f); };
  const Routine routine = Make<Component>()->StartRoutine(slide(box));
  RunSeconds(0.45);
  EXPECT_TRUE(routine.IsRunning());
  RunSeconds(0.1);
  EXPECT_TRUE(routine.IsFinished());
}

}  // namespace
