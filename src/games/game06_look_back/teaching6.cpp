#include <array>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

/// The pictures on the four options. The display shows pictures 0, 1, 2, …, so turn N's answer is picture N.
using Options = std::array<int, 4>;
constexpr std::array<Options, 4> kTurns = {{{0, 1, 2, 3}, {3, 4, 5, 1}, {5, 6, 2, 7}, {7, 3, 8, 9}}};
constexpr int kPicturesBack = 2;
constexpr float kMoveSeconds = 0.2f, kDisplayRise = 175, kOptionsRise = 405;

void Raise(const Ref<SceneObject>& object, float distance) {
  Tween::MoveAnchoredY(object, object->AnchoredPosition().y + distance, kMoveSeconds);
}

}  // namespace

/// The lesson of the game of looking back.
class Teaching6 : public Teaching {
 public:
  std::vector<SpritePtr> definedSprites;
  /// Of an option.
  Color normalColor, correctColor;

  REFLECTED(Teaching6)
};

/// An option.
class Teaching6Item : public HotFixBaseInheritMono {
 public:
  Routine CorrectEnumerator();

  Ref<Teaching6> teaching;
  Ref<Image> background, icon;
  /// Hides itself when it ends.
  Ref<CommonAnimationNew> correctCA;

  REFLECTED(Teaching6Item)
};

/// Pictures slide through the display, and the hand picks the one from two back, four times.
class Teaching6Step1 : public Step {
  Routine Script() override;
  Routine ShowFirstPictures();
  Routine ExplainQuestion();
  Routine Answer(int turn);
  Routine SwapMainImagesEnumerator(int picture);
  void SetOptions(const Options& options);
  SpritePtr Picture(int index) const { return teaching.As<Teaching6>()->definedSprites.at(index); }

  /// The display with the two lines beneath it, and the options.
  Ref<SceneObject> imageArea, itemArea;
  Ref<CommonAnimationNew> textBorder, mainImageBorder;
  /// The one that waits, and the one on show.
  std::vector<Ref<Image>> mainImages;
  /// Where a picture comes from, stays and goes.
  std::vector<Ref<SceneObject>> locators;
  std::vector<Ref<Teaching6Item>> items;
  Ref<Hand> hand;

  REFLECTED(Teaching6Step1)
};

Routine Teaching6Item::CorrectEnumerator() {
  HOTFIX_ROUTINE();
  background->SetColor(teaching->correctColor);
  correctCA->SetActive(true);
  while (correctCA->IsActive()) co_await NextFrame();
  background->SetColor(teaching->normalColor);
}

Routine Teaching6Step1::Script() {
  HOTFIX_ROUTINE();
  co_await ShowFirstPictures();
  co_await ExplainQuestion();
  co_await Answer(0);
  for (int turn = 1; turn < std::ssize(kTurns); ++turn) {
    SetOptions(kTurns[turn]);
    co_await SwapMainImagesEnumerator(turn + kPicturesBack);
    if (turn == 1) ShowCaption("61006060040");
    co_await Answer(turn);
  }
  co_await WaitSeconds(1);
  hand->SetActive(false);
}

Routine Teaching6Step1::ShowFirstPictures() {
  mainImages.at(1)->SetSprite(Picture(0));
  ShowCaption("61006060010");
  co_await WaitSeconds(2);
  co_await SwapMainImagesEnumerator(1);
  co_await WaitSeconds(1);
  HideCaption();
  co_await WaitSeconds(1);
  co_await SwapMainImagesEnumerator(2);
}

Routine Teaching6Step1::ExplainQuestion() {
  ShowCaption("61006060020");
  SetOptions(kTurns.front());
  Raise(imageArea, kDisplayRise);
  co_await WaitSeconds(0.5f);
  Raise(itemArea, kOptionsRise);
  co_await Tween::Fade(itemArea, 1, kMoveSeconds);
  co_await WaitSeconds(0.5f);
  co_await Play(textBorder);
  ShowCaption("61006060030");
  co_await Play(mainImageBorder);
}

Routine Teaching6Step1::Answer(int turn) {
  const Ref<Teaching6Item> item = items.at(std::ranges::find(kTurns[turn], turn) - kTurns[turn].begin());
  co_await hand->MoveTo(item->Host(), 0.5f);
  co_await hand->Tap();
  co_await item->CorrectEnumerator();
}

Routine Teaching6Step1::SwapMainImagesEnumerator(int picture) {
  HOTFIX_ROUTINE(picture);
  mainImages[0]->SetSprite(Picture(picture));
  mainImages[0]->Host()->SetLocalPosition(locators.at(0)->LocalPosition());
  Tween::MoveLocal(mainImages[0], locators.at(1)->LocalPosition(), kMoveSeconds);
  co_await Tween::MoveLocal(mainImages[1], locators.at(2)->LocalPosition(), kMoveSeconds);
  std::swap(mainImages[0], mainImages[1]);
}

void Teaching6Step1::SetOptions(const Options& options) {
  for (size_t index = 0; index < options.size(); ++index) items.at(index)->icon->SetSprite(Picture(options[index]));
}

}  // namespace Games

REFLECT(Games::Teaching6, Games::Teaching, definedSprites, normalColor, correctColor)
REFLECT(Games::Teaching6Item, HotFixBaseInheritMono, teaching, background, icon, correctCA)
REFLECT(Games::Teaching6Step1, Games::Step, imageArea, itemArea, textBorder, mainImageBorder, mainImages, locators,
        items, hand)
