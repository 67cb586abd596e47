#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "games/game21_word_ring/game21.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

constexpr float kRemoveSeconds = 0.2f;
constexpr Vec2 kShakeStrength{20, 0};
constexpr float kShakeSeconds = 0.5f;
/// The car halts on each target as the hand's tap ends: a long press for the first two, a quick one for the third.
constexpr float kSlowDown = 0.3f, kSlowUp = 0.42f, kQuickDown = 0.2f, kQuickUp = 0.2f, kTapFade = 0.18f;
constexpr Vec3 kCarClockwise{0, 0, -90}, kCarAnticlockwise{-180, 0, -90};

}  // namespace

/// The lesson of the car on the ring of words.
class Teaching21 : public Teaching {
  REFLECTED(Teaching21)
};

/// The car sets off, the hand stops it on the first target; it turns round and stops short on a wrong word, with a
/// cross and a shake; then the hand stops it on the second and the third targets, and the ring leaves.
class Teaching21Step1 : public Step {
  Routine Script() override;
  /// Rewrites the car's turn to go `degrees` from where it stands, and sets it going.
  void Turn(float degrees);
  Routine Tap(float down, float up);
  void Halt();
  void Remove(int word);

  Ref<CommonAnimationNew> CarAnim;
  Ref<Hand> hand;
  std::vector<Ref<SceneObject>> texts;
  std::vector<Ref<CommonAnimationNew>> borderCA;
  Ref<Text> center;
  Ref<CommonAnimationNew> Wrong;
  Ref<SceneObject> Car;
  Ref<CommonAnimationNew> ExitAnim;

  REFLECTED(Teaching21Step1)
};

Routine Teaching21Step1::Script() {
  HOTFIX_ROUTINE();
  ShowCaption("61006210010");
  co_await WaitSeconds(0.5f);
  for (const Ref<CommonAnimationNew>& animation : borderCA) animation->PlayAll();
  co_await WaitSeconds(2.5f);

  HideCaption();
  ShowCaption("61006210020");
  Turn(-360);
  co_await WaitSeconds(0.4f);
  co_await Tap(kSlowDown, kSlowUp);
  Halt();
  co_await WaitSeconds(2.5f);

  HideCaption();
  ShowCaption("61006210030");
  Turn(360);
  Car->SetLocalEulerAngles(kCarAnticlockwise);
  Remove(0);
  center->SetText("人");
  co_await WaitSeconds(1.5f);
  // The car has gone past the target: a miss, without a tap.
  CarAnim->Stop();
  Wrong->Host()->SetActive(true);
  Wrong->PlayAll();
  Tween::Shake(Host(), kShakeStrength, kShakeSeconds, 10, 90, true);
  co_await WaitSeconds(kShakeSeconds);
  Host()->SetLocalPosition({0, 0});
  co_await WaitSeconds(2.5f);

  HideCaption();
  ShowCaption("61006210040");
  Turn(360);
  co_await WaitSeconds(1.835f);
  co_await Tap(kSlowDown, kSlowUp);
  Halt();
  Remove(1);
  Turn(-360);
  Car->SetLocalEulerAngles(kCarClockwise);
  center->SetText("地");
  co_await WaitSeconds(1.635f);
  co_await Tap(kQuickDown, kQuickUp);
  Halt();
  Remove(2);
  co_await WaitSeconds(0.2f);

  ExitAnim->PlayAll();
  co_await WaitSeconds(0.5f);
  co_await HideCaptionAndWait();
}

void Teaching21Step1::Turn(float degrees) {
  const Vec3 from = CarAnim->Host()->WorldEulerAngles();
  CarAnim->angleAnimationList.at(0)->angleList = {from, from + Vec3{0, 0, degrees}};
  CarAnim->PlayAll();
}

Routine Teaching21Step1::Tap(float down, float up) {
  hand->Host()->SetActive(true);
  co_await hand->Click(down, {}, up, {}, kTapFade);
}

void Teaching21Step1::Halt() {
  CarAnim->Stop();
  hand->Host()->SetActive(false);
}

void Teaching21Step1::Remove(int word) { Tween::Scale(texts.at(word), 0, kRemoveSeconds); }

}  // namespace Games

REFLECT(Games::Teaching21, Games::Teaching)
REFLECT(Games::Teaching21Step1, Games::Step, CarAnim, hand, texts, borderCA, center, Wrong, Car, ExitAnim)
