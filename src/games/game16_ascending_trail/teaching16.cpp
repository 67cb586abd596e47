/*
 * Plays a scripted demonstration: a hand slides to the first item, presses, and goes on to three
 * further stops while a trail forms behind it. Script sets the order of events, awaits Slide for
 * each stretch and calls Pass on the item that the hand has reached. Update runs beside it frame
 * by frame and drops marks while _shouldCreatePointerHangover is set, so that flag links the two.
 * Script raises it after the press, and the release or OnDisable lowers it.
 */
#include "engine/base/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

constexpr float kMarkSeconds = 0.2f, kPulseSeconds = 0.2f, kPulseScale = 0.8f;
/// Where the hand's slides end: items 1, 2 and 3 stand there.
constexpr Vec2 kStops[] = {{-165, -165}, {125, 0}, {200, -125}};
constexpr float kSlideSeconds[] = {1.5f, 1.75f, 0.9f};

}  // namespace

/// The lesson of the ascending trail.
class Teaching16 : public Teaching {
  REFLECTED(Teaching16)
};

/// A number on the lesson's board, which bounces and shows its tick as the hand passes.
class Teaching16Item : public HotFixBaseInheritMono {
 public:
  void Correct() {
    HOTFIX();
    correctIconCanvasGroup->SetAlpha(1);
  }
  void DoScale() {
    HOTFIX();
    StartRoutine(DoScaleEnumerator());
  }

 private:
  Routine DoScaleEnumerator() {
    HOTFIX_ROUTINE();
    co_await Tween::Scale(Host(), Vec3(kPulseScale, kPulseScale, 1), kPulseSeconds).Ease(Ease::Linear);
    co_await Tween::Scale(Host(), Vec3(1), kPulseSeconds).Ease(Ease::Linear);
  }

  Ref<CanvasGroup> correctIconCanvasGroup;

  REFLECTED(Teaching16Item)
};

/// A hint frame around the legend; then the hand presses on the first item and drags through the others in order,
/// leaving a fading trail.
class Teaching16Step1 : public Step {
  Routine Script() override;
  void Update() override;
  void OnDisable() override;
  Routine Slide(Vec2 to, float seconds);
  void Pass(int item);

  Ref<SceneObject> pointerHangoverPrefab, hintBorder, pointerHangoversContainer;
  std::vector<Ref<Teaching16Item>> items;
  Ref<Hand> hand;
  float _timer = 0;
  bool _shouldCreatePointerHangover = false;

  REFLECTED(Teaching16Step1)
};

Routine Teaching16Step1::Script() {
  HOTFIX_ROUTINE();
  co_await WaitSeconds(1);
  ShowCaption("61006160010");
  hintBorder->SetActive(true);
  co_await WaitSeconds(5);
  HideCaption();
  co_await WaitSeconds(0.5f);

  hintBorder->SetActive(false);
  ShowCaption("61006160020");
  hand->Host()->SetActive(true);
  co_await Slide(items.at(0)->Host()->LocalPosition(), 1);
  co_await hand->Down(0.5f);
  _shouldCreatePointerHangover = true;
  // Each turn passes the item under the hand before sliding on: item 0 at the press, items 1 and 2
  // at the first two stops. The last slide ends on item 3, which the call after the loop passes,
  // so the list needs at least four items.
  for (int stop = 0; stop < 3; ++stop) {
    Pass(stop);
    co_await Slide(kStops[stop], kSlideSeconds[stop]);
  }
  Pass(3);
  HideCaption();
  co_await hand->Up(0.35f, {this, [this] { _shouldCreatePointerHangover = false; }}, 0.15f);
  co_await WaitSeconds(1);
  hand->Host()->SetActive(false);
  co_await WaitSeconds(2);
}

Routine Teaching16Step1::Slide(Vec2 to, float seconds) {
  const Vec2 from = hand->Host()->LocalPosition();
  for (float elapsed = 0; elapsed < seconds;) {
    co_await NextFrame();
    elapsed += Clock::DeltaTime();
    // The cap at 1 lands the last frame exactly on the goal: with frames of 0.5 s and a slide of
    // 0.9 s, the second frame gives 1.0 / 0.9, cut to 1.
    hand->Host()->SetLocalPosition(glm::mix(from, to, std::min(elapsed / seconds, 1.f)));
  }
}

void Teaching16Step1::Pass(int item) {
  items.at(item)->DoScale();
  items.at(item)->Correct();
}

void Teaching16Step1::Update() {
  if (!_shouldCreatePointerHangover) return;
  // The frame that finds the timer full makes the mark and adds no time of its own: with frames of
  // 0.1 s, two fill the timer and the third makes the mark.
  if (_timer < kMarkSeconds) {
    _timer += Clock::DeltaTime();
    return;
  }
  _timer = 0;
  const Ref<SceneObject> mark = Instantiate(pointerHangoverPrefab, pointerHangoversContainer);
  mark->SetPosition(hand->Host()->Position());
  mark->SetActive(true);
  const Ref<CommonAnimationNew> fade = mark->GetComponent<CommonAnimationNew>();
  fade->lastEndAction = {mark, [mark] { mark->Destroy(); }};
  fade->PlayAll();
}

void Teaching16Step1::OnDisable() {
  _shouldCreatePointerHangover = false;
  pointerHangoversContainer->DestroyChildren();
}

}  // namespace Games

REFLECT(Games::Teaching16, Games::Teaching)
REFLECT(Games::Teaching16Item, HotFixBaseInheritMono, correctIconCanvasGroup)
REFLECT(Games::Teaching16Step1, Games::Step, pointerHangoverPrefab, hintBorder, pointerHangoversContainer, items, hand)
