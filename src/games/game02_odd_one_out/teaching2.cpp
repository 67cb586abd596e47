#include "engine/tween/tween.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"

namespace Games {
namespace {

constexpr float kReadSeconds = 2, kMoveSeconds = 0.5f, kAimSeconds = 0.2f, kSpinSeconds = 0.5f, kMarkSeconds = 0.6f;
constexpr float kExitSeconds = 0.25f, kHandLingerSeconds = 0.5f;

}  // namespace

/// The lesson of the odd one out.
class Teaching2 : public Teaching {
  REFLECTED(Teaching2)
};

/// A cell of the board.
class Teaching2Item : public HotFixBaseInheritMono {
 public:
  /// A spin and the tick, as the game shows a find.
  Routine CorrectEnumerator() {
    HOTFIX_ROUTINE();
    correctIcon->SetActive(true);
    co_await Tween::Rotate(Host(), -360, kSpinSeconds).Ease(Ease::OutCubic);
    co_await WaitSeconds(kMarkSeconds - kSpinSeconds);
  }
  Routine Exit() { co_await Tween::Scale(Host(), 0, kExitSeconds).Ease(Ease::InBack); }

  /// The one without a twin, which the hand taps.
  bool isAnswer = false;

 private:
  Ref<SceneObject> correctIcon;

  REFLECTED(Teaching2Item)
};

/// Every character on the board has a twin but one; the hand taps that one and the board clears.
class Teaching2Step1 : public Step {
  Routine Script() override {
    HOTFIX_ROUTINE();
    const Ref<Teaching2Item> answer = *std::ranges::find(items, true, &Teaching2Item::isAnswer);
    ShowCaption("61006020010");
    co_await WaitSeconds(kReadSeconds);
    co_await hand->MoveTo(answer->Host(), kMoveSeconds);
    co_await WaitSeconds(kAimSeconds);
    co_await hand->Tap();
    co_await answer->CorrectEnumerator();
    co_await WaitSeconds(kHandLingerSeconds);
    hand->SetActive(false);
    for (const Ref<Teaching2Item>& item : items) item->StartRoutine(item->Exit());
    co_await Tween::Under(Host());
    co_await HideCaptionAndWait();
  }

  Ref<Hand> hand;
  std::vector<Ref<Teaching2Item>> items;

  REFLECTED(Teaching2Step1)
};

}  // namespace Games

REFLECT(Games::Teaching2, Games::Teaching)
REFLECT(Games::Teaching2Item, HotFixBaseInheritMono, correctIcon, isAnswer)
REFLECT(Games::Teaching2Step1, Games::Step, hand, items)
