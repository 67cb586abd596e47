/*
 * Drives buttons, scroll views, toggles, sliders and keyboard focus with simulated fingers, wheel
 * turns and keys, then checks their callbacks and positions. The y axis points up, so content
 * taller than its view begins with a negative bottom edge and rises as it is scrolled.
 */
#include "engine/input/keyboard_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/support/pointer_test.h"

namespace {

using testing::ElementsAre;

class ControlsTest : public PointerTest {
 protected:
  /// A view of 1000 by 1000 on content that starts at its top left.
  static Ref<ScrollView> Scroller(Vec2 contentSize, const Ref<SceneObject>& parent = nullptr, float y = 0) {
    const auto view = Box({0, y, 1000, 1000}, parent)->AddComponent<ScrollView>();
    // Puts the content's top at 1000, the view's own top: content 3000 high gets its bottom at
    // -2000.
    Box({0, 1000 - contentSize.y, contentSize.x, contentSize.y}, view->Host());
    return view;
  }
  // How far the content's top has risen above a view standing at the origin; negative when pulled
  // down past its start.
  static float Scrolled(const Ref<ScrollView>& view) { return view->Content()->WorldRect().Max().y - 1000; }
};

TEST_F(ControlsTest, AButtonClicksOnlyForAWholeTapAndShrinksMeanwhile) {
  const auto button = Box({0, 0, 200, 200})->AddComponent<Button>();
  Box({0, 0, 100, 100}, button->Host());
  int clicks = 0;
  button->onClick.Add(button, [&] { ++clicks; });

  Press({50, 50});
  RunSeconds(0.2);
  EXPECT_LT(button->Host()->LocalScale().x, 1);
  // The finger leaves the child it pressed but is still over the button, at (150, 150), so the
  // release counts as a click.
  MoveBy({100, 100});
  Release();
  RunSeconds(0.2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->Host()->LocalScale(), Vec3(1));

  // Neither a release outside the button, nor one after the app lost focus in mid-press, nor a tap
  // while disabled may add a click.
  Drag({50, 50}, {400, 0});
  Press({50, 50});
  Service<Input>().Post(FocusInput{false});
  Release();
  button->SetInteractable(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, HandlersMayDestroyWhatIsUnderTheFinger) {
  const auto view = Scroller({1000, 3000});
  const auto button = Box({0, 2000, 1000, 1000}, view->Content())->AddComponent<Button>();
  button->onClick.Add(button, [&] { button->Host()->Destroy(); });
  Tap({500, 500});
  EXPECT_FALSE(button);

  // The view goes while its own scrolling is reporting the change, and the rest of the fling must
  // cope with that.
  view->onValueChanged.Add(view, [&](Vec2) { view->Host()->Destroy(); });
  Fling({500, 500}, {0, 300});
  EXPECT_FALSE(view);
}

TEST_F(ControlsTest, ADragGoesToTheViewOfItsDirectionAndCancelsTheClick) {
  const auto outer = Scroller({1000, 3000}), inner = Scroller({3000, 1000}, outer->Content(), 2000);
  Configure(inner, {{"horizontal", true}});
  const auto button = Box({0, 0, 3000, 1000}, inner->Content())->AddComponent<Button>();
  button->onClick.Add(button, [] { FAIL(); });

  // The first drag is mostly sideways and goes to the inner view: 400 of its 2000 units of travel
  // is 0.2. The second is mostly upward and moves only the outer one, by 300.
  Drag({800, 500}, {-400, 100});
  Drag({800, 500}, {-100, 300});
  EXPECT_NEAR(inner->NormalizedPosition().x, 0.2, 1e-3);
  EXPECT_NEAR(Scrolled(outer), 300, 0.1);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(ControlsTest, AFlingCoastsAsFarAtAnyFrameRateAndTheEndsSpringBack) {
  for (int rate : {30, 60, 120}) {
    framesPerSecond = rate;
    const auto view = Scroller({1000, 9000});
    Fling({500, 200}, {0, 400});
    RunSeconds(4);
    // The finger accounts for 400 and coasting for the rest, which must not depend on the frame
    // rate.
    EXPECT_NEAR(Scrolled(view), 1395, 5) << rate;

    view->SetVerticalNormalizedPosition(1);
    Press({500, 900});
    MoveBy({0, -600});
    // Past the end the content resists: a pull of 600 moves it only 248.
    EXPECT_NEAR(Scrolled(view), -248, 1) << rate;
    Release();
    RunSeconds(1);
    const uint64_t revision = Scene::Current().Revision();
    RunFrames(3);
    EXPECT_NEAR(Scrolled(view), 0, 0.01) << rate;
    // Once the spring has settled, the view must stop changing the scene.
    EXPECT_EQ(Scene::Current().Revision(), revision);
    view->Host()->Destroy();
  }
}

TEST_F(ControlsTest, TheWheelAndScrollIntoViewStayWithinTheContent) {
  const auto view = Scroller({1000, 2000});
  TurnWheel({500, 500}, -2);
  EXPECT_NEAR(Scrolled(view), 400, 0.1);
  TurnWheel({500, 500}, 50);
  EXPECT_NEAR(Scrolled(view), 0, 0.1);
  view->ScrollIntoView(Box({0, 300, 100, 100}, view->Content()));
  // The box spans 300 to 400 in content 2000 high, whose lowest visible point starts at 1000.
  // Scrolling by 700 just brings its bottom edge into view.
  EXPECT_NEAR(Scrolled(view), 700, 0.1);
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOn) {
  const auto group = Box({0, 0, 200, 100})->AddComponent<ToggleGroup>();
  std::vector<std::string> changes;
  for (float x : {0, 100}) {
    Box({x, 0, 100, 100}, group->Host())->AddComponent<Toggle>()->onValueChanged.Add(group, [&, x](bool isOn) {
      changes.push_back(fmt::format("{} {}", x, isOn));
    });
  }
  for (float x : {50, 50, 150}) Tap({x, 50});
  // The second tap on the first toggle changes nothing, since the group keeps one on. Tapping the
  // other reports the first going off before the second goes on.
  EXPECT_THAT(changes, ElementsAre("0 true", "0 false", "100 true"));
}

TEST_F(ControlsTest, ASliderFollowsTheFingerAndReportsOnlyChanges) {
  const auto slider = Box({0, 0, 1000, 100})->AddComponent<Slider>();
  slider->SetRange(0, 4);
  slider->SetWholeNumbers(true);
  std::vector<float> values;
  slider->onValueChanged.Add(slider, [&](float value) { values.push_back(value); });
  // Each whole value spans 250 units, so 480 is 1.92 and rounds to 2. The finger ends beyond the
  // right edge, which holds the value at 4.
  Drag({480, 50}, {900, 300});
  // 99 is limited to 4, the value already held, so nothing is reported.
  slider->SetValue(99);
  EXPECT_THAT(values, ElementsAre(2, 3, 4));
}

TEST_F(ControlsTest, TheKeyboardsHolderSeesKeysFirstUntilAPressElsewhere) {
  struct Field : Component, KeyboardHandler {
    // Returning true consumes the key, which keeps Back from the rest of the app.
    bool OnKey(const KeyInput&) override { return true; }
    void OnText(const TextInput&) override {}
  };
  Input& input = Service<Input>();
  input.SetKeyboardFocus(Box({0, 0, 100, 100})->AddComponent<Field>());
  // A tap at 50 lands on the field and leaves it the focus; one at 500 misses it and takes the
  // focus away, so Back gets through.
  for (const auto& [x, isBackSeen] : {std::pair(50, false), std::pair(500, true)}) {
    Tap({x, 50});
    input.Post(KeyInput{Key::Back});
    RunFrames();
    EXPECT_EQ(input.BackPressed(), isBackSeen);
  }
}

}  // namespace
