#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "games/game18_spinning_disc/game18.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

/// The lesson's disc keeps one speed, so that its darts land where the lesson means them to.
constexpr DiscCycle kSteadyTurn{180, 180, 1, 0};
constexpr float kRiseSeconds = 0.5f, kFlightSeconds = 0.5f, kStepSeconds = 0.5f, kMissSeconds = 1;
/// Before the throw that misses: long enough for the first dart to come round to the bottom as the fourth arrives.
constexpr float kBeforeMissSeconds = 1.4f;
constexpr float kHandSeconds = 0.4f, kFlingSeconds = 1;
constexpr Vec2 kHitJump{0, 10};
/// The disc's rim and face, and the darts' heads.
constexpr Color kRim = Color::Rgb(0x5B3B8C), kFace = Color::Rgb(0xC9A2F2), kHead = Color::Rgb(0xFF5A5F);

}  // namespace

/// The lesson of the spinning disc.
class Teaching18 : public Teaching {
  REFLECTED(Teaching18)
};

/// The hand throws three darts that stick, a fourth that strikes one of them and misses, and a fifth into a gap.
class Teaching18Step1 : public Step {
  Routine Script() override;
  Routine Throw(int dart, bool sticks);
  void Raise(int dart);
  void Fling();

  Ref<CirRotate> cir;
  Ref<Hand> hand;
  std::vector<Ref<Pin>> pins;
  Ref<SceneObject> start, end, remain, wrong;
  Ref<Text> num;
  int left = 4;

  REFLECTED(Teaching18Step1)
};

Routine Teaching18Step1::Script() {
  HOTFIX_ROUTINE();
  cir->Init(kSteadyTurn);
  cir->Host()->GetComponent<Surface>()->SetColor(kRim);
  cir->icon->SetColor(kFace);
  for (const Ref<Pin>& pin : pins) pin->icon->SetColor(kHead);
  cir->isPause = true;
  ShowCaption("61006180010");
  Raise(0);
  co_await WaitSeconds(0.7f);

  remain->SetActive(true);
  cir->isPause = false;
  hand->Host()->SetActive(true);
  co_await hand->MoveTo(end, kHandSeconds);
  co_await WaitSeconds(1);
  for (int dart = 0; dart < 3; ++dart) co_await Throw(dart, true);

  HideCaption();
  ShowCaption("61006180020");
  co_await WaitSeconds(kBeforeMissSeconds);
  co_await Throw(3, false);
  pins[3]->wrongAnim->PlayAll();
  Tween::Move(pins[3]->Host(), pins[3]->Host()->Position() - Vec2{120, 400}, kMissSeconds).Ease(Ease::InQuad);
  Tween::Rotate(pins[3]->Host(), 200, kMissSeconds);
  wrong->SetPosition(cir->Host()->Position());
  wrong->SetActive(true);
  cir->isPause = true;
  co_await WaitSeconds(kMissSeconds);

  wrong->SetActive(false);
  cir->isPause = false;
  HideCaption();
  ShowCaption("61006180030");
  co_await WaitSeconds(1.2f);
  co_await Throw(4, true);
  Fling();
  co_await WaitSeconds(kFlingSeconds);
  co_await HideCaptionAndWait();
}

void Teaching18Step1::Raise(int dart) {
  const Ref<SceneObject> object = pins.at(dart)->Host();
  object->SetActive(true);
  object->SetPosition({start->Position().x, start->Position().y - 500});
  Tween::MoveY(object, start->Position().y, kRiseSeconds);
}

Routine Teaching18Step1::Throw(int dart, bool sticks) {
  hand->Host()->SetActive(true);
  co_await hand->Tap();
  Raise(dart + 1);
  const Ref<SceneObject> object = pins.at(dart)->Host();
  co_await Tween::MoveY(object, end->Position().y, kFlightSeconds).Ease(Ease::Linear);
  if (sticks) {
    Tween::Punch(cir->Host(), kHitJump, 0.2f, 1, 0);
    object->SetParent(cir->Host(), Keep::World);
    object->SetSiblingIndex(0);
    num->SetText(Format("x {0}", --left));
  }
  hand->Host()->SetActive(false);
  co_await WaitSeconds(kStepSeconds);
}

/// The darts fly off and the disc hops up and drops away, as at the end of a round.
void Teaching18Step1::Fling() {
  cir->isPause = true;
  Random& random = Random::Shared();
  for (const Ref<SceneObject>& child : cir->Host()->Children()) {
    if (!child->GetComponent<Pin>()) continue;
    child->SetParent(end, Keep::World);
    const float x = random.Range(-1000.f, 1000.f);
    Tween::Sequence(child)
        .Append(Tween::MoveLocal(child, {x / 2, random.Range(-700.f, 1000.f)}, kFlingSeconds / 2).Ease(Ease::OutCirc))
        .Append(Tween::MoveLocal(child, {x, -1500}, kFlingSeconds / 2).Ease(Ease::InCirc));
    Tween::Rotate(child, random.Range(360.f, 720.f), random.Range(1.f, 1.5f));
  }
  const float y = cir->Host()->Position().y;
  Tween::Sequence(cir->Host())
      .Append(Tween::MoveY(cir->Host(), y + 500, 0.2f))
      .Append(Tween::MoveY(cir->Host(), y - 1700, 0.8f));
}

}  // namespace Games

REFLECT(Games::Teaching18, Games::Teaching)
REFLECT(Games::Teaching18Step1, Games::Step, cir, hand, pins, start, end, remain, wrong, num)
