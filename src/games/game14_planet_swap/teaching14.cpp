/*
 * Plays a scripted demonstration of the planet swap, with fixed timings and no input from the
 * player. Script runs from start to end and awaits TapOn for the hand, while MoveOnce starts the
 * swaps and leaves the waiting to Script. The order of teaching14Items stays fixed and only each
 * planet's index changes, so the first two entries remain the chosen planets wherever they have
 * moved.
 */
#include <array>

#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "games/game14_planet_swap/game14.h"

namespace Games {
namespace {

/// The first two planets are the chosen ones.
constexpr int kTargets = 2, kSwappers = 5, kPasses = 10;
constexpr float kRadius = 330, kFarOut = 5, kArriveSeconds = 0.3f, kHandSeconds = 1, kPauseSeconds = 0.5f;
constexpr float kFirstPass = 1, kPassDecrease = 0.02f, kLeaveSeconds = 1.6f;

}  // namespace

/// The lesson of the planet swap.
class Teaching14 : public Teaching {
  REFLECTED(Teaching14)
};

/// The hand chooses two of five planets, pairs swap ten times, and the hand finds the two again.
class Teaching14Step1 : public Step {
  Routine Script() override;
  Routine TapOn(const Ref<Game14Item>& item);
  /// Two pairs of the five swap at once.
  void MoveOnce(float seconds);

  // Has to hold kSwappers planets: a further one would make byPlace.at throw in MoveOnce, and a
  // missing one would leave a place there without a planet.
  std::vector<Ref<Game14Item>> teaching14Items;
  Ref<Hand> hand;

  REFLECTED(Teaching14Step1)
};

// Moves and taps the hand only; the planet's look is changed by the caller once this has finished.
Routine Teaching14Step1::TapOn(const Ref<Game14Item>& item) {
  co_await hand->MoveTo(item->Host(), kHandSeconds);
  co_await hand->Tap();
}

void Teaching14Step1::MoveOnce(float seconds) {
  std::array<int, kSwappers> order = {0, 1, 2, 3, 4};
  Random::Shared().Shuffle(order);
  std::array<Ref<Game14Item>, kSwappers> byPlace;
  for (const Ref<Game14Item>& item : teaching14Items) byPlace.at(item->index) = item;
  // Entries 0 and 1 of the shuffled order trade places, as do 2 and 3, and the fifth rests. With
  // the order 3, 0, 4, 1, 2, places 3 and 0 swap, 4 and 1 swap, and place 2 stays.
  for (const int pair : {0, 2}) {
    const Ref<Game14Item> a = byPlace[order[pair]], b = byPlace[order[pair + 1]];
    std::swap(a->index, b->index);
    SwapAlongArcs(a->Host(), b->Host(), RingPlace(a->index, kSwappers, kRadius),
                  RingPlace(b->index, kSwappers, kRadius), seconds);
  }
}

Routine Teaching14Step1::Script() {
  HOTFIX_ROUTINE();
  for (int index = 0; index < std::ssize(teaching14Items); ++index) {
    const Ref<Game14Item>& item = teaching14Items[index];
    item->index = index;
    item->Light();
    const Vec2 place = RingPlace(index, kSwappers, kRadius);
    item->Host()->SetLocalPosition(place * kFarOut);
    item->Host()->SetActive(true);
    // There is no delay between planets here, so all have landed after 0.3 s, within the pause
    // that follows.
    Tween::MoveLocal(item->Host(), place, kArriveSeconds).Ease(Ease::OutCubic);
  }
  co_await WaitSeconds(kPauseSeconds);

  ShowCaption("61006140010");
  for (int target = 0; target < kTargets; ++target) {
    co_await TapOn(teaching14Items[target]);
    teaching14Items[target]->Choose();
  }
  hand->SetActive(false);
  co_await WaitSeconds(kPauseSeconds);

  ShowCaption("61006140020");
  for (const Ref<Game14Item>& item : teaching14Items) item->HideRing();
  for (int pass = 0; pass < kPasses; ++pass) {
    // Falls from 1.0 s to 0.82 s in the tenth pass, and the wait below uses the same value so that
    // passes do not overlap.
    const float seconds = kFirstPass - kPassDecrease * pass;
    MoveOnce(seconds);
    co_await WaitSeconds(seconds);
  }

  ShowCaption("61006140030");
  co_await WaitSeconds(1);
  for (int target = 0; target < kTargets; ++target) {
    // Goes by list position, not by index, so the hand travels to wherever the swaps have left the
    // chosen planet.
    co_await TapOn(teaching14Items[target]);
    teaching14Items[target]->ShowRight();
    hand->SetActive(false);
    co_await WaitSeconds(1);
  }
  for (int index = kTargets; index < std::ssize(teaching14Items); ++index) teaching14Items[index]->ShowWrong();
  co_await WaitSeconds(1);

  for (const Ref<Game14Item>& item : teaching14Items | std::views::reverse)
    Tween::MoveLocal(item->Host(), item->Host()->LocalPosition() * kFarOut, kArriveSeconds).Ease(Ease::InCubic);
  HideCaption();
  co_await WaitSeconds(kLeaveSeconds);
}

}  // namespace Games

REFLECT(Games::Teaching14, Games::Teaching)
REFLECT(Games::Teaching14Step1, Games::Step, teaching14Items, hand)
