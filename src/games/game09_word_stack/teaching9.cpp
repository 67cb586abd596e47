#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "games/game09_word_stack/game9.h"
#include "games/game09_word_stack/word_stack.h"

namespace Games {
namespace {

constexpr float kReadSeconds = 0.65f, kPauseSeconds = 1.5f, kFadeSeconds = 0.5f, kDimAlpha = 0.5f;
constexpr float kPanelSeconds = 0.5f, kHandSeconds = 0.5f, kOptionFontSize = 64;

}  // namespace

/// The lesson of the word stack.
class Teaching9 : public Teaching {
  REFLECTED(Teaching9)
};

/// Words drop onto the stack, and the hand picks the option that was not among them.
class Teaching9Step1 : public Step {
  Routine Script() override;
  Routine ShowOptions();

  /// In the order they drop; and the words of the options, of which the second was not shown.
  std::vector<std::string> definedWords, optionWords;
  Ref<Game9Stack> stack;
  Ref<SceneObject> optionGroup, blurMask;
  Ref<CanvasGroup> optionGroupMaskCanvasGroup;
  /// Option 1 is the answer.
  std::vector<Ref<Game9Option>> options;
  Ref<Hand> hand;

  REFLECTED(Teaching9Step1)
};

Routine Teaching9Step1::Script() {
  HOTFIX_ROUTINE();
  co_await stack->CreateDefaultItemsIfNoItemExists();
  ShowCaption("61006090010");
  for (const std::string& word : definedWords) {
    co_await stack->DropWord(word);
    co_await WaitSeconds(kReadSeconds);
  }
  stack->HideTopWord();
  HideCaption();
  co_await WaitSeconds(kPauseSeconds);

  co_await ShowOptions();
  const Ref<Game9Option> answer = options.at(1);
  co_await hand->MoveTo(answer->Host(), kHandSeconds);
  co_await hand->Tap();
  answer->SetSelected();
  co_await answer->ShowVerdict();
  hand->SetActive(false);
  co_await HideCaptionAndWait();
  co_await WaitSeconds(kPauseSeconds);
  blurMask->SetActive(false);
}

Routine Teaching9Step1::ShowOptions() {
  for (size_t index = 0; index < options.size(); ++index) {
    options[index]->Show({optionWords.at(index), index == 1}, kOptionFontSize);
  }
  blurMask->SetActive(true);
  co_await Tween::Fade(optionGroupMaskCanvasGroup, kDimAlpha, kFadeSeconds).Ease(Ease::Linear);
  ShowCaption("61006090020");
  const float rest = optionGroup->AnchoredPosition().y;
  optionGroup->SetAnchoredPosition({0, rest + Host()->Size().y});
  optionGroup->SetActive(true);
  co_await Tween::MoveAnchoredY(optionGroup, rest, kPanelSeconds).Ease(Ease::OutBack);
}

}  // namespace Games

REFLECT(Games::Teaching9, Games::Teaching)
REFLECT(Games::Teaching9Step1, Games::Step, definedWords, optionWords, stack, optionGroup, blurMask,
        optionGroupMaskCanvasGroup, options, hand)
