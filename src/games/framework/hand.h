#pragma once

#include "engine/render/sprite.h"
#include "util/hot_fix.h"

class CanvasGroup;
class Image;

namespace Games {

/// The pointing hand that shows where to tap. Its position is its fingertip, where a ripple swells as it presses.
class Hand : public HotFixBaseInheritMono {
 public:
  /// Presses, and stays pressed.
  Routine Down(float seconds, Callback<> completed = {});
  /// Stays pressed for `seconds1`, then lifts, and the ripple is gone `seconds2` later.
  Routine Up(float seconds1, Callback<> upCompleted, float seconds2, Callback<> completed = {});
  /// `Down`, then `Up`.
  Routine Click(float seconds1, Callback<> downCompleted, float seconds2, Callback<> upCompleted, float seconds3,
                Callback<> completed = {});
  /// The slow tap that most lessons use.
  Routine Tap() { return Click(0.6f, {}, 0.42f, {}, 0.18f); }
  /// A slow tap on a button, which is tinted meanwhile. The hand is hidden afterwards.
  Routine Press(Ref<Image> button, Color tint);

  // These show the hand and bring it to a target, which may be moving.

  /// At an even speed.
  Routine MoveTo(Ref<SceneObject> target, float seconds);
  /// Most of the way early, and then lingering.
  Routine DrawTo(Ref<SceneObject> target, float seconds);

 private:
  void OnCreate() override;
  Routine Ripple(float from, float to, float seconds);

  SpritePtr pointerNormalSprite, pointerDownSprite;
  Ref<Image> icon;
  Ref<CanvasGroup> indexFingerTipCanvasGroup;

  REFLECTED(Hand)
};

}  // namespace Games
