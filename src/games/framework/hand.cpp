/*
 * Animates the pointing hand through routines built on one another: Press waits for Tap, which is
 * a Click, which is Down and then Up, and these fade the ripple through Ripple. Movement is
 * separate, and follows the target's centre as it is at each step. Since OnCreate puts the pivot
 * on the fingertip, every position set here is the fingertip's.
 */
#include "games/framework/hand.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "zorl/engine/waiters.h"

REFLECT(Games::Hand, HotFixBaseInheritMono, pointerNormalSprite, pointerDownSprite, icon, indexFingerTipCanvasGroup)

using Zorl::UnityCoreModule::WaitDuring;

namespace Games {
namespace {

/// Where the fingertip is in the hand's pictures.
constexpr Vec2 IndexFingerTipPivot{0.385f, 0.85f};
/// The power by which the way that is left shrinks in `DrawTo`.
constexpr float kDrawSharpness = 5;

}  // namespace

void Hand::OnCreate() {
  HOTFIX();
  Host()->SetPivot(IndexFingerTipPivot);
  const Ref<SceneObject> ripple = indexFingerTipCanvasGroup->Host();
  // With both anchors on one point, the ripple stays on the fingertip whatever the size of the
  // hand.
  ripple->SetAnchors(IndexFingerTipPivot, IndexFingerTipPivot);
  ripple->SetAnchoredPosition({0, 0});
  icon->SetSprite(pointerNormalSprite);
}

Routine Hand::Ripple(float from, float to, float seconds) {
  co_await WaitDuring(seconds, [=, this](float share) { indexFingerTipCanvasGroup->SetAlpha(Lerp(from, to, share)); });
}

Routine Hand::Down(float seconds, Callback<> completed) {
  HOTFIX_ROUTINE(seconds, completed);
  icon->SetSprite(pointerDownSprite);
  co_await Ripple(0, 1, seconds);
  completed();
}

Routine Hand::Up(float seconds1, Callback<> upCompleted, float seconds2, Callback<> completed) {
  HOTFIX_ROUTINE(seconds1, upCompleted, seconds2, completed);
  // The ripple's opacity at the moment of lifting, which is the first phase's share of the whole
  // time. Tap's 0.42 and 0.18 seconds give 0.7, so it fades from 1 to 0.7 while pressed and from
  // 0.7 to 0 after. Two zero lengths would divide by zero, hence the fixed 0.5.
  const float key = seconds1 + seconds2 > 0 ? seconds1 / (seconds1 + seconds2) : 0.5f;
  icon->SetSprite(pointerDownSprite);
  co_await Ripple(1, key, seconds1);
  icon->SetSprite(pointerNormalSprite);
  upCompleted();
  co_await Ripple(key, 0, seconds2);
  completed();
}

Routine Hand::Click(float seconds1, Callback<> downCompleted, float seconds2, Callback<> upCompleted, float seconds3,
                    Callback<> completed) {
  HOTFIX_ROUTINE(seconds1, downCompleted, seconds2, upCompleted, seconds3, completed);
  co_await Down(seconds1, downCompleted);
  co_await Up(seconds2, upCompleted, seconds3, completed);
}

Routine Hand::Press(Ref<Image> button, Color tint) {
  // Read before tinting, so that the button gets back its own colour and not an assumed white.
  const Color atRest = button->GetColor();
  button->SetColor(tint);
  co_await Tap();
  button->SetColor(atRest);
  SetActive(false);
}

Routine Hand::MoveTo(Ref<SceneObject> target, float seconds) {
  SetActive(true);
  const Vec2 start = Host()->Position();
  // The start is fixed but the target's centre is read at each step. Capturing by reference works
  // because this routine waits here, which keeps its locals alive.
  co_await WaitDuring(seconds,
                      [&](float share) { Host()->SetPosition(Lerp(start, target->WorldRect().Center(), share)); });
}

Routine Hand::DrawTo(Ref<SceneObject> target, float seconds) {
  SetActive(true);
  const Vec2 start = Host()->Position();
  co_await WaitDuring(seconds, [&](float share) {
    // The power is the part of the way still left, so the target comes first in the Lerp. Halfway
    // through the time it is 0.5^5, about 0.03, so 97% is already covered; at the end it is 0,
    // exactly on the target.
    Host()->SetPosition(Lerp(target->WorldRect().Center(), start, std::pow(1 - share, kDrawSharpness)));
  });
}

}  // namespace Games
