#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

constexpr size_t kCellsInRow = 3;

}  // namespace

/// The lesson of the symbols' places.
class Teaching11 : public Teaching {
  REFLECTED(Teaching11)
};

/// Symbols show on a board and fade, and the hand taps the three cells where the target stood.
class Teaching11Step1 : public Step {
  using Animations = std::vector<Ref<CommonAnimationNew>>;

  Routine Script() override;
  Routine ShowSymbols();
  Routine PickTargets();
  void Start(const Ref<CommonAnimationNew>& animation) { StartRoutine(Play(animation)); }

  Ref<Hand> hand;
  Ref<SceneObject> right;
  /// The board's.
  Ref<CommonAnimationNew> enter, exit;
  /// Each cell's entrance, the targets' frames, what ends the display, and each target as it is picked.
  Animations enterAnim, highLightAnim, exitAnim, selectAnim;

  REFLECTED(Teaching11Step1)
};

Routine Teaching11Step1::Script() {
  HOTFIX_ROUTINE();
  co_await Play(enter);
  co_await ShowSymbols();
  co_await PickTargets();
  right->SetActive(true);
  co_await WaitSeconds(1);
  right->SetActive(false);
  co_await Play(exit);
  co_await HideCaptionAndWait();
}

Routine Teaching11Step1::ShowSymbols() {
  ShowCaption("61006110010");
  for (size_t cell = 0; cell < enterAnim.size(); ++cell) {
    Start(enterAnim[cell]);
    if ((cell + 1) % kCellsInRow == 0) co_await WaitSeconds(0.1f);
  }
  for (const auto& frame : highLightAnim) Start(frame);
  co_await WaitSeconds(2);
  HideCaption();
  for (const auto& ending : exitAnim) Start(ending);
  co_await WaitSeconds(0.5f);
}

Routine Teaching11Step1::PickTargets() {
  ShowCaption("61006110020");
  for (const auto& target : selectAnim) {
    co_await hand->DrawTo(target->Host(), 0.5f);
    co_await hand->Click(0.2f, {}, 0.1f, {}, 0.15f);
    hand->SetActive(false);
    Start(target);
    co_await WaitSeconds(0.5f);
  }
}

}  // namespace Games

REFLECT(Games::Teaching11, Games::Teaching)
REFLECT(Games::Teaching11Step1, Games::Step, hand, right, enter, exit, enterAnim, highLightAnim, exitAnim, selectAnim)
