#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

/// Far enough above the screen for the symbols to fall in from.
constexpr float kAbove = 1000;
constexpr int kCountdownFrom = 3;
constexpr float kDropSeconds = 0.5f, kBoardSeconds = 0.4f, kPopSeconds = 0.2f, kSecondSeconds = 1;
constexpr float kPopScale = 1.5f, kColourScale = 1.2f, kColourSeconds = 0.15f, kDrawSeconds = 0.5f;

}  // namespace

/// The lesson of the symbol groups.
class Teaching4 : public Teaching {
  REFLECTED(Teaching4)
};

/// The group and the wall drop in, a countdown reshuffles the wall with the group first, and the hand presses it: its
/// symbols pass their colours up to the group, and the board leaves.
class Teaching4Step1 : public Step {
  Routine Script() override {
    HOTFIX_ROUTINE();
    co_await DropIn();
    refulshTime->SetActive(true);
    ShowCaption("61006040010");
    co_await Play(borderCA);
    co_await CountDown();
    Reshuffle();
    co_await WaitSeconds(kSecondSeconds);

    HideCaption();
    ShowCaption("61006040020");
    const Ref<SceneObject> middle = images.at(1)->Host();
    Select->Host()->SetPosition(middle->Position());
    border->Host()->Parent()->SetPosition(middle->Position());
    co_await Play(border);
    co_await hand->DrawTo(middle, kDrawSeconds);
    co_await hand->Click(0.35f, {Host(), [this] { Press(colors.at(0)); }}, 0.42f, {}, 0.18f);
    Press(colors.at(1));
    Right->SetActive(true);
    co_await PassColours();

    hand->SetActive(false);
    Tween::MoveAnchoredX(board, -board->Size().x * 1.2f, kBoardSeconds).Ease(Ease::InCubic);
    co_await HideCaptionAndWait();
    co_await Tween::Under(board);
  }

  /// The board slides in, the group falls into its slot, and the wall's symbols fall one after another from the last.
  Routine DropIn() {
    for (const Ref<Image>& image : list) Raise(image);
    for (const Ref<Image>& image : Targets) Raise(image);
    const float x = board->AnchoredPosition().x;
    board->SetAnchoredPosition({x + board->Size().x * 1.2f, board->AnchoredPosition().y});
    co_await Tween::MoveAnchoredX(board, x, kBoardSeconds).Ease(Ease::OutCubic);
    for (const Ref<Image>& image : Targets) Drop(image);
    co_await WaitSeconds(kDropSeconds);
    for (auto image = list.rbegin(); image != list.rend(); ++image) {
      Drop(*image);
      co_await NextFrame();
    }
    co_await WaitSeconds(kDropSeconds);
  }

  static void Raise(const Ref<Image>& image) { image->Host()->SetAnchoredPosition({0, kAbove}); }
  static void Drop(const Ref<Image>& image) { Tween::MoveAnchoredY(image->Host(), 0, kDropSeconds).Ease(Ease::Linear); }

  Routine CountDown() {
    for (int second = kCountdownFrom; second > 0; --second) {
      time->Host()->SetScale(0);
      time->SetText(std::to_string(second) + "S");
      co_await Tween::Scale(time->Host(), kPopScale, kPopSeconds);
      Tween::Scale(time->Host(), 1, kPopSeconds);
      co_await WaitSeconds(kSecondSeconds - kPopSeconds);
    }
  }

  /// Every cell to a random place, and then the group to the front of the wall.
  void Reshuffle() {
    for (const Ref<Image>& image : list)
      image->Host()->Parent()->SetSiblingIndex(Random::Shared().Range(0, static_cast<int>(list.size())));
    for (const Ref<Image>& image : images) image->Host()->Parent()->SetSiblingIndex(0);
    Layout::Rebuild();
    time->SetText(std::to_string(kCountdownFrom) + "S");
  }

  void Press(Color colour) {
    Select->SetActive(true);
    Select->SetColor(colour);
  }

  /// Each target takes the colour of its symbol in the wall, from the left.
  Routine PassColours() {
    for (int place = static_cast<int>(images.size()) - 1; place >= 0; --place) {
      const Ref<Image>& target = Targets.at(images.size() - 1 - place);
      target->SetColor(images[place]->GetColor());
      Tween::Sequence(target->Host())
          .Append(Tween::Scale(target->Host(), kColourScale, kColourSeconds))
          .Append(Tween::Scale(target->Host(), 1, kColourSeconds));
      co_await WaitSeconds(kColourSeconds);
    }
  }

  /// Frames round the countdown and round the group.
  Ref<CommonAnimationNew> borderCA, border;
  Ref<Text> time;
  Ref<SceneObject> board, refulshTime, Right;
  /// The wall's symbols, the group's slot, and the group in the wall from its right.
  std::vector<Ref<Image>> list, Targets, images;
  Ref<Surface> Select;
  Ref<Hand> hand;
  /// The selection while pressed, and once it is right.
  std::vector<Color> colors;

  REFLECTED(Teaching4Step1)
};

}  // namespace Games

REFLECT(Games::Teaching4, Games::Teaching)
REFLECT(Games::Teaching4Step1, Games::Step, borderCA, border, time, board, refulshTime, Right, list, Targets, images,
        Select, hand, colors)
