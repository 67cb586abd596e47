/*
 * Plays a fixed lesson in which the count is worked out beforehand: 6 + 1 - 2 - 2 = 3. One script
 * awaits each scene in turn, while a second routine raises ripples beside it until the script
 * stops it. The swims are written in the pond's own coordinates and converted to world positions
 * and speeds just before the fish move. The keypad part is acted out by the hand, whose callbacks
 * change the display directly.
 */
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "games/game13_pond_count/game13.h"
#include "widgets/animation/common_animation_new.h"
#include "zorl/engine/transform_extension.h"

namespace Games {
namespace {

using Zorl::CoreModule::ObjectPool;

// The speeds are in pond units a second, so fish 2 flees about 621 units in roughly 1.6 seconds.
constexpr float kSpeed = 200, kFleeSpeed = 400, kHandSeconds = 0.8f, kPauseSeconds = 0.5f;

/// A swim of the lesson, in the pond's own units.
struct Swim {
  // Index into `fishes`. The script uses 0 to 8, so the list needs at least nine fish.
  int fish;
  Vec2 from, to;
};

}  // namespace

/// The lesson of the pond count.
class Teaching13 : public Teaching {
  REFLECTED(Teaching13)
};

/// Six fish hide, one more comes and two leave, a stone frightens two out, two pass by, and the hand types the three
/// that are left.
class Teaching13Step1 : public Step {
  Routine Script() override;
  /// The fish swim at once, each from where it is unless a start is given; waits for them all.
  Routine SwimAll(std::vector<Swim> swims, float speed, bool fromWhereTheyAre);
  Routine RaiseRipples();
  void RaiseRipple(Vec2 worldPoint);
  // Takes the first fish's parent as the frame for all of them, so the fish have to share that
  // parent and the list can't be empty.
  Vec2 World(Vec2 local) const { return fishes.at(0)->Host()->Parent()->ToWorld(local); }

  Ref<Game13Ripple> ripplePrefab;
  Ref<SceneObject> rippleContainer;
  Ref<Game13Stone> stone;
  std::vector<Ref<Game13Fish>> fishes;
  Ref<SceneObject> inputArea, pointerCircle;
  std::vector<Ref<Game13InputNumber>> inputNumbers;
  std::vector<Ref<Game13InputButton>> inputButtons;
  Ref<Text> displayText;
  Ref<Hand> hand;
  Ref<SceneObject> countTip;
  Ref<Text> restFishCountTipsText;
  Ref<CommonAnimationNew> correctCA;

  // Owned here because each ripple gets a bare pointer to the pool and uses it when it has
  // finished spreading.
  std::unique_ptr<ObjectPool<Ref<Game13Ripple>>> ripplePool;
  Routine ripples;

  REFLECTED(Teaching13Step1)
};

// `swims` is taken by value so that the coroutine keeps its own copy; the braced lists at the
// calls are temporaries. The flag holds for the whole list, so fish with and without a given start
// need separate calls.
Routine Teaching13Step1::SwimAll(std::vector<Swim> swims, float speed, bool fromWhereTheyAre) {
  std::vector<Routine> running;
  // `MoveTo` wants world units. At a scale of 0.01, for example, 200 becomes 2. Only the x scale
  // is read, which fits a pond scaled evenly.
  const float worldSpeed = speed * fishes.at(0)->Host()->Parent()->WorldScale().x;
  for (const Swim& swim : swims) {
    const Ref<Game13Fish>& fish = fishes.at(swim.fish);
    const Vec2 from = fromWhereTheyAre ? fish->Host()->Position() : World(swim.from);
    running.push_back(StartRoutine(fish->MoveTo(from, World(swim.to), worldSpeed)));
  }
  // The reference to `running` stays good while waiting, since it lives in this coroutine's frame.
  // An empty list ends the wait at once.
  co_await WaitUntil{
      [&running] { return std::ranges::none_of(running, [](const Routine& routine) { return routine.IsRunning(); }); }};
}

Routine Teaching13Step1::RaiseRipples() {
  // Never ends by itself; the script has to stop it. The wait comes first, so no ripple shows for
  // the first three seconds or more.
  while (true) {
    co_await WaitSeconds(Random::Shared().Range(3.f, 4.f));
    RaiseRipple(Zorl::UnityCoreModule::RectTransformExtension::RandomInside(Host()));
  }
}

void Teaching13Step1::RaiseRipple(Vec2 worldPoint) {
  const Ref<Game13Ripple> ripple = ripplePool->Get();
  ripple->Host()->SetPosition(worldPoint);
  ripple->Show(ripplePool.get());
}

Routine Teaching13Step1::Script() {
  HOTFIX_ROUTINE();
  // Has to exist before any ripple is raised, since `RaiseRipple` uses the pool without checking
  // it.
  ripplePool =
      std::make_unique<ObjectPool<Ref<Game13Ripple>>>([this] { return Instantiate(ripplePrefab, rippleContainer); });
  ripples = StartRoutine(RaiseRipples());
  for (const Ref<Game13Fish>& fish : fishes) {
    // Every fish waits here until its own swim; the random wag times keep the tails out of step.
    fish->Host()->SetPosition(World({-900, 0}));
    fish->Show(Random::Shared().Range(0.5f, 1.f));
  }

  ShowCaption("61006130010");
  // Distances differ, so the fish arrive one after another. Fish 3 has the longest way, about 804
  // units or 4 seconds, and decides when the script goes on.
  co_await SwimAll({{0, {-500, 300}, {-20, -100}},
                    {1, {-700, 100}, {-50, 100}},
                    {2, {-450, 200}, {-40, -80}},
                    {3, {-600, -400}, {30, 100}},
                    {4, {-500, -150}, {-20, 100}},
                    {5, {-700, -200}, {40, -40}}},
                   kSpeed, false);
  co_await HideCaptionAndWait();
  co_await WaitSeconds(kPauseSeconds);

  ShowCaption("61006130020");
  // Started without waiting, so that fish 6 comes in while 4 and 5 leave. The count goes from 6 to
  // 5.
  const Routine comes = StartRoutine(SwimAll({{6, {-500, 300}, {40, 0}}}, kSpeed, false));
  co_await SwimAll({{4, {}, {600, 200}}, {5, {}, {700, 100}}}, kSpeed, true);
  co_await WaitUntil{[comes] { return !comes.IsRunning(); }};

  // Declared outside the callback because it is filled in the middle of the fall and awaited after
  // it.
  Routine flee;
  co_await stone->Fall(
      [this, &flee] {
        RaiseRipple(stone->Host()->Position());
        flee = StartRoutine(SwimAll({{2, {}, {-10, -700}}, {3, {}, {30, -750}}}, kFleeSpeed, true));
      },
      kPauseSeconds);
  // The stone is gone half a second after touching the water, but fish 3 needs about 2.1 seconds
  // for its 850 units. Now 0, 1 and 6 are left.
  co_await WaitUntil{[&flee] { return !flee.IsRunning(); }};
  co_await SwimAll({{7, {-500, -375}, {650, -425}}, {8, {-700, -375}, {700, -350}}}, kSpeed, false);
  co_await HideCaptionAndWait();
  co_await WaitSeconds(kPauseSeconds);

  ShowCaption("61006130030");
  inputArea->SetActive(true);
  co_await WaitSeconds(kPauseSeconds);
  // This has to be the key showing 3, because the release below writes "3" itself instead of
  // reading the key.
  const Ref<SceneObject> digit = inputNumbers.at(2)->Host();
  co_await hand->MoveTo(digit, kHandSeconds);
  const Callback<> press{this, [this, digit] {
                           pointerCircle->SetPosition(digit->WorldRect().Center());
                           Tween::Value(pointerCircle, 0.f, 150.f, 0.05f,
                                        [circle = pointerCircle](float size) { circle->SetSize(Vec2(size)); });
                         }};
  const Callback<> release{this, [this] {
                             pointerCircle->SetSize(Vec2(0));
                             displayText->SetText("3");
                             for (const Ref<Game13InputButton>& button : inputButtons)
                               Tween::Tint(button->icon, Color::White(), 0.2f).RealTime();
                           }};
  co_await hand->Click(0.3f, press, 0.2f, release, 0.1f);
  co_await hand->MoveTo(inputButtons.at(1)->Host(), kHandSeconds);
  // The callbacks are empty, so this tap is only for show; the lines below put the keypad away and
  // bring up the count.
  co_await hand->Click(0.3f, {}, 0.2f, {}, 0.1f);

  hand->SetActive(false);
  inputArea->SetActive(false);
  HideCaption();
  restFishCountTipsText->SetText("3");
  countTip->SetActive(true);
  // Set to nothing first so that the tip can pop up from zero.
  countTip->SetScale(0);
  co_await Tween::Scale(countTip, 1, 0.4f).Ease(Ease::OutBack);
  co_await WaitSeconds(1);
  co_await Tween::Scale(countTip, 0, 0.3f).Ease(Ease::InBack);
  ripples.Stop();
  co_await Play(correctCA);

  // The three fish that stayed hidden come out to prove the answer. This isn't awaited: the swims
  // take about 3.3 to 3.7 seconds, so the script ends while they are still moving.
  StartRoutine(SwimAll({{0, {-20, -100}, {600, 300}}, {1, {-50, -100}, {600, 0}}, {6, {-60, -100}, {600, -300}}},
                       kSpeed, false));
  co_await WaitSeconds(3);
}

}  // namespace Games

// `ripplePool` and `ripples` aren't listed, as the script makes both when it runs.
REFLECT(Games::Teaching13, Games::Teaching)
REFLECT(Games::Teaching13Step1, Games::Step, ripplePrefab, rippleContainer, stone, fishes, inputArea, pointerCircle,
        inputNumbers, inputButtons, displayText, hand, countTip, restFishCountTipsText, correctCA)
