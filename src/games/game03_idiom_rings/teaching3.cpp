#include "engine/tween/tween.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"

namespace Games {
namespace {

constexpr float kReadSeconds = 2, kPauseSeconds = 1, kMoveSeconds = 0.5f, kEndSeconds = 2.5f;
constexpr float kLightSeconds = 0.2f, kPressSeconds = 0.3f, kHoldSeconds = 1.2f, kFadeBackSeconds = 1.3f;

}  // namespace

/// The lesson of the idiom rings, with the colours of a cell at rest and tapped.
class Teaching3 : public Teaching {
 public:
  std::vector<Color> definedItemBackgroundColors;

  REFLECTED(Teaching3)
};

/// A character round the centre.
class Teaching3Item : public HotFixBaseInheritMono {
 public:
  /// Lights up with its tick, which stays, and fades back while the hand goes on.
  Routine ClickEnumerator() {
    HOTFIX_ROUTINE();
    const std::vector<Color>& colours = GetComponentInParent<Teaching3>()->definedItemBackgroundColors;
    correctCA->SetActive(true);
    text->SetBold(true);
    Tween::PunchScale(Host(), 0.12f, kPressSeconds + kLightSeconds);
    co_await Tween::Tint(background, colours.at(1), kLightSeconds);
    co_await WaitSeconds(kPressSeconds + kHoldSeconds);
    co_await Tween::Tint(background, colours.at(0), kFadeBackSeconds);
    text->SetBold(false);
  }
  void Click() { StartRoutine(ClickEnumerator()); }

  Ref<Text> text;

 private:
  Ref<Surface> background;
  Ref<SceneObject> correctCA;

  REFLECTED(Teaching3Item)
};

/// A frame marks the centre; then the hand taps the characters in order, and the centre shows the one after each.
class Teaching3Step1 : public Step {
  Routine Script() override {
    HOTFIX_ROUTINE();
    centerBorder->SetActive(true);
    ShowCaption("61006030010");
    co_await WaitSeconds(kReadSeconds);
    HideCaption();
    co_await WaitSeconds(kPauseSeconds);
    ShowCaption("61006030020");
    co_await WaitSeconds(kPauseSeconds);
    centerBorder->SetActive(false);
    for (size_t index = 0; index < items.size(); ++index) {
      co_await hand->MoveTo(items[index]->Host(), kMoveSeconds);
      co_await hand->Click(kLightSeconds, {}, 0.1f, {Host(), [this, index] { Tap(index); }}, 0.15f);
    }
    hand->SetActive(false);
    co_await HideCaptionAndWait();
    co_await WaitSeconds(kEndSeconds);
  }

  /// Past the last character the centre is empty.
  void Tap(size_t index) {
    items[index]->Click();
    centerText->SetText(index + 1 < items.size() ? items[index + 1]->text->GetText() : "");
  }

  Ref<Hand> hand;
  Ref<Text> centerText;
  Ref<SceneObject> centerBorder;
  std::vector<Ref<Teaching3Item>> items;

  REFLECTED(Teaching3Step1)
};

}  // namespace Games

REFLECT(Games::Teaching3, Games::Teaching, definedItemBackgroundColors)
REFLECT(Games::Teaching3Item, HotFixBaseInheritMono, text, background, correctCA)
REFLECT(Games::Teaching3Step1, Games::Step, hand, centerText, centerBorder, items)
