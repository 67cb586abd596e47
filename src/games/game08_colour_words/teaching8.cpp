/*
 * Plays a two-question lesson in which a hand answers for the player. The script runs the same two
 * stages for each question: Enter brings the word in with a full ring, then Answer runs the ring
 * down while the hand moves to a button and presses it. Both draw the ring through ShowTimeLeft,
 * so ring and marker stay in step.
 */
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

constexpr float kRingSeconds = 5, kSlideSeconds = 0.3f, kWordSeconds = 0.5f, kHandSeconds = 2;

}  // namespace

/// The lesson of the colour words.
class Teaching8 : public Teaching {
  REFLECTED(Teaching8)
};

/// The hand answers a word that names its ink, and then one that does not.
class Teaching8Step1 : public Step {
  Routine Script() override;
  Routine Enter();
  Routine Answer(Ref<Image> button, float thinkingSeconds);
  void ShowTimeLeft(float share);

  Ref<SceneObject> main, bottom, rightMask;
  Ref<Text> text;
  Ref<Hand> hand;
  /// The ring, the marker at its end, and the two buttons.
  Ref<Image> icon, cir, right, wrong;
  Ref<CommonAnimationNew> rightAnim;
  /// Of a button while it is pressed.
  Color color;

  REFLECTED(Teaching8Step1)
};

Routine Teaching8Step1::Script() {
  HOTFIX_ROUTINE();
  // Not awaited, so the bottom fades in while the first word slides on.
  Tween::Fade(bottom, 1, kWordSeconds);
  co_await Enter();
  ShowCaption("61006080010");
  co_await Answer(right, 0);
  co_await Tween::MoveAnchoredX(main, -Host()->Size().x, kSlideSeconds).Ease(Ease::InCubic);

  // The word changes while it is off screen to the left; Enter then puts it on the right.
  text->SetText("黄色");
  co_await Enter();
  co_await Answer(wrong, 0.5f);
  co_await HideCaptionAndWait();
}

Routine Teaching8Step1::Enter() {
  ShowTimeLeft(1);
  cir->SetActive(false);
  text->SetColor(text->GetColor().WithAlpha(0));
  main->SetActive(true);
  main->SetAnchoredPosition({Host()->Size().x, 0});
  co_await Tween::MoveAnchoredX(main, 0, kSlideSeconds).Ease(Ease::OutCubic);
  co_await Tween::Fade(text, 1, kWordSeconds);
  cir->SetActive(true);
}

Routine Teaching8Step1::Answer(Ref<Image> button, float thinkingSeconds) {
  // The ring needs 5 seconds to empty and the hand's way takes 2, so Kill stops it part way: after
  // 0.5 seconds of thinking it is near half when the press begins.
  const Tween countdown =
      Tween::Value(this, 1.f, 0, kRingSeconds, [this](float share) { ShowTimeLeft(share); }).Ease(Ease::Linear);
  co_await WaitSeconds(thinkingSeconds);
  co_await hand->DrawTo(button->Host(), kHandSeconds);
  co_await hand->Press(button, color);
  countdown.Kill();
  rightMask->SetActive(true);
  co_await Play(rightAnim);
  co_await WaitSeconds(kWordSeconds);
  rightAnim->SetActive(false);
}

void Teaching8Step1::ShowTimeLeft(float share) {
  icon->SetFillAmount(share);
  // A share of 0.75 turns the marker's parent by 90 degrees.
  cir->Host()->Parent()->SetRotation(360 * (1 - share));
}

}  // namespace Games

REFLECT(Games::Teaching8, Games::Teaching)
REFLECT(Games::Teaching8Step1, Games::Step, main, bottom, text, hand, icon, cir, right, wrong, rightAnim, rightMask,
        color)
