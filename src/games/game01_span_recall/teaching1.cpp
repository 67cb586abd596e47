#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {

/// The lesson of the span recall.
class Teaching1 : public Teaching {
  REFLECTED(Teaching1)
};

/// A frame marks the digits to remember.
class Teaching1Step1 : public Step {
  Routine Script() override;

  Ref<CommonAnimationNew> borderCA;

  REFLECTED(Teaching1Step1)
};

/// The hand types them.
class Teaching1Step2 : public Step {
  Routine Script() override;

  Ref<Hand> hand;
  /// The keys in the order they are tapped, and the digit that each tap shows.
  std::vector<Ref<SceneObject>> numbers, characters;
  Ref<CommonAnimationNew> correctCA;

  REFLECTED(Teaching1Step2)
};

Routine Teaching1Step1::Script() {
  HOTFIX_ROUTINE();
  ShowCaption("61006010010");
  co_await Play(borderCA);
  co_await HideCaptionAndWait();
}

Routine Teaching1Step2::Script() {
  HOTFIX_ROUTINE();
  ShowCaption("61006010020");
  for (size_t index = 0; index < numbers.size(); ++index) {
    co_await hand->MoveTo(numbers[index], 0.36f);
    const Callback<> type{this, [this, index] { characters.at(index)->SetActive(true); }};
    co_await hand->Click(0.24f, type, 0.42f, {}, 0.18f);
  }
  hand->SetActive(false);
  HideCaption();
  co_await Play(correctCA);
  co_await WaitSeconds(1);
}

}  // namespace Games

REFLECT(Games::Teaching1, Games::Teaching)
REFLECT(Games::Teaching1Step1, Games::Step, borderCA)
REFLECT(Games::Teaching1Step2, Games::Step, hand, numbers, characters, correctCA)
