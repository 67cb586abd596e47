#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

constexpr float kPanelTravel = 1000, kPanelOvershoot = 20;
constexpr float kUncoverSeconds = 0.2f;

/// `direction` is 1 for up and -1 for down.
void SlideIn(const Ref<SceneObject>& panel, float direction) {
  const float y = panel->AnchoredPosition().y + direction * kPanelTravel;
  Tween::Sequence(panel)
      .Append(Tween::MoveAnchoredY(panel, y + direction * kPanelOvershoot, 0.4f))
      .Append(Tween::MoveAnchoredY(panel, y, 0.1f));
}

}  // namespace

/// The lesson of the spelling game.
class Teaching5 : public Teaching {
  REFLECTED(Teaching5)
};

/// The hand passes a word that is written correctly and fails one that is not, uncovering a tile each time.
class Teaching5Step1 : public Step {
  Routine Script() override;
  Routine Answer(size_t tile, Ref<Image> button);

  Ref<SceneObject> board, bottom;
  Ref<Hand> hand;
  /// For each of the two words: its tile's cover, and the card on it that shows the word.
  std::vector<Ref<SceneObject>> covers, cards;
  /// For each of the two words, a frame around it and one around its answer.
  std::vector<Ref<CommonAnimationNew>> borderCAs;
  Ref<Image> right, wrong;
  /// Of a button while it is pressed.
  Color color;

  REFLECTED(Teaching5Step1)
};

Routine Teaching5Step1::Script() {
  HOTFIX_ROUTINE();
  SlideIn(board, -1);
  SlideIn(bottom, 1);
  co_await WaitSeconds(0.5f);
  ShowCaption("61006050010");
  co_await Answer(0, right);
  co_await Answer(1, wrong);
  co_await HideCaptionAndWait();
}

Routine Teaching5Step1::Answer(size_t tile, Ref<Image> button) {
  cards.at(tile)->SetActive(true);
  borderCAs.at(2 * tile + 1)->SetActive(true);
  co_await Play(borderCAs.at(2 * tile));
  co_await WaitSeconds(0.5f);
  co_await hand->DrawTo(button->Host(), 2);
  co_await hand->Press(button, color);
  Tween::MoveAnchoredX(covers.at(tile), -covers.at(tile)->Size().x, kUncoverSeconds).Ease(Ease::Linear);
}

}  // namespace Games

REFLECT(Games::Teaching5, Games::Teaching)
REFLECT(Games::Teaching5Step1, Games::Step, board, bottom, hand, covers, cards, borderCAs, right, wrong, color)
