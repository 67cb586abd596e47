/*
 * Checks toggle groups and the waits that hold a routine until an animation ends. The toggle tests
 * build a group from template text, click it through the pointer and compare the indices it
 * reports and the ticks it shows. The wait tests start routines on one object that wait for
 * animations on another, then step time by hand or destroy the animated object.
 */
#include "core/controls/ui_toggle.h"
#include "core/misc_utils.h"
#include "engine/templates/templates.h"
#include "tests/support/pointer_test.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/animation/sequence_animation.h"
#include "widgets/animation/wait_for_utils.h"

namespace {

using namespace CustomYieldInstructions;
using testing::ElementsAre;
using testing::Pair;
using UIFramework::UIToggleGroup;

class UIToggleTest : public PointerTest {
 protected:
  /// Three toggles, each with a tick that its selected look shows.
  void Build(const std::string& rules) {
    // A test may build several groups in turn. The last one goes first, so that it does not stay
    // on the canvas beside the new one.
    if (group) group->Host()->Destroy();
    group = Templates::InstantiateText(R"(<Row with="UIToggleGroup" )" + rules + R"(>
      <Image id="ownedToggles" repeat="3" size="100">
        <UIToggle><selected-graphic-state active-target="@tick"/></UIToggle>
        <Object name="tick"/>
      </Image></Row>)")
                ->GetComponent<UIToggleGroup>();
    changes.clear();
    // The handler is added before the frames run, so a report made while the group starts would be
    // recorded too. The cases expect none: their changes come from clicks alone.
    group->onChanged.Add(group, [this](int index) { changes.push_back(index); });
    RunFrames(2);
  }
  void Click(int index) { Tap(group->ownedToggles[index]->Host()->WorldRect().Center()); }
  // One mark for each toggle in order, so "-xx" means that the second and third are selected.
  std::string Ticks() const {
    std::string ticks;
    for (const auto& toggle : group->ownedToggles) ticks += toggle->Host()->Find("tick")->IsActive() ? 'x' : '-';
    return ticks;
  }

  Ref<UIToggleGroup> group;
  std::vector<int> changes;
};

TEST_F(UIToggleTest, EachRuleDecidesWhatClicksLeaveSelected) {
  // Each click reports the last selected index in the row, not the one clicked, or -1 when none is
  // left. In the third case toggle 2 starts selected: clicking 0 gives "x-x" and reports 2,
  // clicking 2 gives "x--" and reports 0, and clicking 0 again changes nothing, as one must stay
  // selected. Without a default the first toggle starts selected, and a default of 3, past the
  // end, selects none.
  const struct {
    const char* rules;
    std::vector<int> clicks, changes;
    const char* ticks;
  } cases[] = {
      {"", {0, 2, 2}, {0, 2, 2}, "--x"},
      {R"(required-selection="false")", {1, 1}, {1, -1}, "---"},
      {R"(allow-multiselection="true" default-selected="2")", {0, 2, 0}, {2, 0, 0}, "x--"},
      {R"(allow-multiselection="true" required-selection="false")", {0, 2, 1}, {-1, 2, 2}, "-xx"},
      {R"(default-selected="3")", {}, {}, "---"},
  };
  for (const auto& expected : cases) {
    Build(expected.rules);
    for (const int index : expected.clicks) Click(index);
    EXPECT_EQ(changes, expected.changes) << expected.rules;
    EXPECT_EQ(Ticks(), expected.ticks) << expected.rules;
  }
}

TEST_F(UIToggleTest, ALockedToggleKeepsItsStateAndStillReportsClicks) {
  Build("");
  std::vector<std::pair<int, bool>> clicks;
  group->onClick.Add(group, [&](int index, bool isSelected) { clicks.emplace_back(index, isSelected); });
  group->ownedToggles[1]->SetToggleLockState(true);
  Click(1);
  EXPECT_EQ(Ticks(), "x--");
  group->ownedToggles[1]->SetToggleLockState(false);
  Click(1);
  // Both clicks are reported with the state that they left: still unselected while locked,
  // selected once unlocked. Only the second reaches onChanged.
  EXPECT_THAT(clicks, ElementsAre(Pair(1, false), Pair(1, true)));
  EXPECT_THAT(changes, ElementsAre(1));
}

class AnimationWaitTest : public EngineTest {
 protected:
  // The animation is taken by value, so the routine holds a reference of its own while it is
  // suspended.
  template <class Wait, class Animation>
  static Routine Await(Ref<Animation> animation) {
    co_await Wait(animation);
  }

  const Ref<SceneObject> object = Templates::InstantiateText(R"(<Image>
    <CommonAnimationNew is-auto-play="true"><scale keys="0; 1" time="0.5"/></CommonAnimationNew>
    <SequenceAnimation fps="2"/></Image>)");
  const Ref<CommonAnimationNew> keyframes = object->GetComponent<CommonAnimationNew>();
  // The routines run on this component and not on the animated object, so they can go on after
  // that object is destroyed.
  const Ref<Component> host = Make<Image>();
};

TEST_F(AnimationWaitTest, EachEndsWithItsOwnAnimationAndLeavesNoHandler) {
  const auto sequence = object->GetComponent<SequenceAnimation>();
  // Two frames at two a second last one second, against half a second for the keyframes. At 0.7
  // seconds only the first wait may be over.
  sequence->SpriteFrames.resize(2, MiscUtils::TextureToSprite(Texture::Create(Picture(1, 1))));
  sequence->Play();
  const Routine first = host->StartRoutine(Await<WaitUntilCommonAnimationCompleted>(keyframes));
  const Routine second = host->StartRoutine(Await<WaitUntilSequenceAnimationCompleted>(sequence));
  RunSeconds(0.4);
  EXPECT_FALSE(first.IsFinished());
  RunSeconds(0.3);
  EXPECT_TRUE(first.IsFinished());
  // A wait that has ended must take its handler off the animation, or it would be called at the
  // end of a later play.
  EXPECT_TRUE(keyframes->lastEndAction.IsEmpty());
  EXPECT_FALSE(second.IsFinished());
  RunSeconds(1.5);
  EXPECT_TRUE(second.IsFinished());
}

TEST_F(AnimationWaitTest, AnAnimationThatIsDestroyedEndsTheWaitAndCannotStartAnother) {
  const Routine waiting = host->StartRoutine(Await<WaitUntilCommonAnimationCompleted>(keyframes));
  object->Destroy();
  RunFrames();
  EXPECT_TRUE(waiting.IsFinished());
  // With the animation gone no end can come, so the wait refuses at once instead of holding a
  // routine for ever.
  EXPECT_THROW(WaitUntilCommonAnimationCompleted{keyframes}, std::invalid_argument);
}

}  // namespace
