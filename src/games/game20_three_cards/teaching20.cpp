#include <array>

#include "engine/tween/tween.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "games/game20_three_cards/game20.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

/// A shape of the lesson, by places in the step's lists: form, main colour, figure, figure colour.
struct Look {
  int form, color, figure, figureColor;
};
/// Card 1 gives the red, card 2 the triangle, card 3 the white star.
constexpr std::array<Look, 3> kCards = {{{0, 0, 3, 3}, {2, 1, 0, 4}, {1, 2, 5, 3}}};
/// The fifth is the answer; the others differ from it in colour, form, figure, figure colour, or everything.
constexpr std::array<Look, 6> kOptions = {
    {{2, 1, 5, 3}, {1, 0, 5, 3}, {0, 2, 3, 4}, {2, 0, 0, 3}, {2, 0, 5, 3}, {2, 0, 5, 4}}};
constexpr int kAnswer = 4;
constexpr float kPopSeconds = 0.25f, kStepSeconds = 0.1f, kHandSeconds = 1, kPauseSeconds = 0.5f;

}  // namespace

/// The lesson of the three cards.
class Teaching20 : public Teaching {
  REFLECTED(Teaching20)
};

/// The board builds up, the cards' frame blinks, the hand taps the shape that the cards describe, and the board goes.
class Teaching20Step1 : public Step {
  Routine Script() override;
  void Paint(const Ref<Game20Item>& item, const Look& look) const {
    art->Paint(item, {look.form, colors.at(look.color), look.figure, colors.at(look.figureColor)}, true);
  }
  /// The cards and their signs, then the options, three at a time.
  Routine Build(bool isLeaving);

  std::vector<Color> colors;
  Ref<Game20Art> art;
  std::vector<Ref<SceneObject>> targets;
  std::vector<Ref<Game20Item>> cards;
  std::vector<Ref<Game20SelectItem>> options;
  Ref<CommonAnimationNew> borAnim;
  Ref<Hand> hand;

  REFLECTED(Teaching20Step1)
};

Routine Teaching20Step1::Build(bool isLeaving) {
  const float scale = isLeaving ? 0 : 1;
  const Ease ease = isLeaving ? Ease::InBack : Ease::OutBack;
  for (const Ref<SceneObject>& entry : targets) {
    Tween::Scale(entry, scale, kPopSeconds).Ease(ease);
    co_await WaitSeconds(kStepSeconds);
  }
  for (size_t index = 0; index < options.size(); ++index) {
    Tween::Scale(options[index]->Host(), scale, kPopSeconds).Ease(ease);
    if ((index + 1) % 3 == 0) co_await WaitSeconds(kStepSeconds);
  }
  co_await WaitSeconds(kPopSeconds);
}

Routine Teaching20Step1::Script() {
  HOTFIX_ROUTINE();
  for (size_t card = 0; card < kCards.size(); ++card) Paint(cards.at(card), kCards[card]);
  for (size_t option = 0; option < kOptions.size(); ++option) Paint(options.at(option)->game20Item, kOptions[option]);
  for (const Ref<SceneObject>& entry : targets) entry->SetLocalScale(Vec3(0));
  for (const Ref<Game20SelectItem>& option : options) option->Host()->SetLocalScale(Vec3(0));
  co_await Build(false);

  ShowCaption("61006200010");
  co_await Play(borAnim);
  ShowCaption("61006200020");
  co_await WaitSeconds(1);
  const Ref<Game20SelectItem> answer = options.at(kAnswer);
  co_await hand->MoveTo(answer->Host(), kHandSeconds);
  co_await hand->Tap();
  answer->Pick();
  hand->SetActive(false);
  co_await WaitSeconds(kPauseSeconds);
  co_await answer->ShowVerdict(true);
  co_await WaitSeconds(1);

  co_await Build(true);
  co_await HideCaptionAndWait();
}

}  // namespace Games

REFLECT(Games::Teaching20, Games::Teaching)
REFLECT(Games::Teaching20Step1, Games::Step, colors, art, targets, cards, options, borAnim, hand)
