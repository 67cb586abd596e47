#include "engine/base/random.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

constexpr int kAnswer = 10;
/// The regions that show their frames while the hand taps: the answer and its neighbours in the list.
constexpr int kFramedFirst = 7, kFramedLast = 11;
/// The order in which the other regions vanish, and after how many a pause comes.
constexpr std::array kVanishOrder = {0, 3, 8, 2, 5, 9, 1, 4, 11, 6, 7};
constexpr size_t kVanishGroup = 3;
constexpr float kLongestFadeSeconds = 0.7f, kHandSeconds = 2, kSettleSeconds = 0.5f, kVanishSeconds = 0.1f;

}  // namespace

/// The lesson of the largest region.
class Teaching10 : public Teaching {
  REFLECTED(Teaching10)
};

/// A region of the lesson's board, which fades in at a pace of its own.
class Teaching10Item : public HotFixBaseInheritMono {
 public:
  /// Both fades of the region last the same time, drawn afresh for each region.
  void PlayShowAnim() {
    const float seconds = Random::Shared().Range(0.0f, kLongestFadeSeconds);
    extend->SetActive(false);
    for (const Ref<CommonAnimationNew>& animation : {showAnim, extendAnim}) {
      animation->alphaAnimationList.front()->playTime = seconds;
      animation->Host()->SetActive(true);
    }
  }
  void ShowFrames(bool isShown) {
    for (const Ref<SceneObject>& object : {frame, angle, extendFrame}) object->SetActive(isShown);
  }

  Ref<CommonAnimationNew> showAnim, extendAnim;
  Ref<SceneObject> frame, extendFrame, angle, extend;

  REFLECTED(Teaching10Item)
};

/// Twelve regions fade in, the hand presses the largest, and the others vanish to leave it alone.
class Teaching10Step1 : public Step {
  Routine Script() override;

  Ref<Hand> hand;
  Ref<CommonAnimationNew> enterAnim, exitAnim, rightAnim, bgAnim, maskAnim;
  std::vector<Ref<Teaching10Item>> items;

  REFLECTED(Teaching10Step1)
};

Routine Teaching10Step1::Script() {
  HOTFIX_ROUTINE();
  ShowCaption("61006100010");
  co_await Play(enterAnim);
  maskAnim->PlaySize();
  for (const Ref<Teaching10Item>& item : items) item->PlayShowAnim();
  co_await Play(bgAnim);

  co_await hand->MoveTo(items.at(kAnswer)->Host(), kHandSeconds);
  for (int region = kFramedLast; region >= kFramedFirst; --region) items.at(region)->ShowFrames(true);
  co_await hand->Tap();
  for (int region = kFramedLast; region >= kFramedFirst; --region) items.at(region)->ShowFrames(false);
  hand->SetActive(false);
  for (const Ref<Teaching10Item>& item : items) item->extend->SetActive(true);
  co_await WaitSeconds(kSettleSeconds);

  for (size_t place = 0; place < kVanishOrder.size(); ++place) {
    items.at(kVanishOrder[place])->showAnim->Host()->SetActive(false);
    if (place % kVanishGroup == 0 || place + 1 == kVanishOrder.size()) co_await WaitSeconds(kVanishSeconds);
  }
  rightAnim->Host()->SetActive(true);
  co_await WaitSeconds(kSettleSeconds * 2);
  rightAnim->Host()->SetActive(false);
  co_await Play(exitAnim);
  co_await HideCaptionAndWait();
}

}  // namespace Games

REFLECT(Games::Teaching10, Games::Teaching)
REFLECT(Games::Teaching10Item, HotFixBaseInheritMono, showAnim, extendAnim, frame, extendFrame, angle, extend)
REFLECT(Games::Teaching10Step1, Games::Step, hand, enterAnim, exitAnim, rightAnim, bgAnim, maskAnim, items)
