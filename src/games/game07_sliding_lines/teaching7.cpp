#include "engine/base/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"
#include "zorl/engine/overlapped_uniform_progresses_calculator.h"

namespace Games {
namespace {

constexpr int kSide = 4;
constexpr float kGapAlpha = 0.5f, kFlipSeconds = 0.3f, kMoveSeconds = 0.5f, kSlideSeconds = 0.5f;
constexpr float kDownSeconds = 0.2f, kUpSeconds = 0.2f, kLiftSeconds = 0.15f;

}  // namespace

/// The lesson of the sliding lines, with a cell's colour on its scrambled side and on its solved side.
class Teaching7 : public Teaching {
 public:
  std::vector<Color> itemBackgroundColors;

  REFLECTED(Teaching7)
};

/// A cell, which shows the scrambled text on one side and the solved text on the other.
class Teaching7Item : public HotFixBaseInheritMono {
 public:
  /// Part of the way from the scrambled side, at 0, to the solved side, at 1.
  void ShowTurn(float progress) {
    const std::vector<Color>& colours = GetComponentInParent<Teaching7>()->itemBackgroundColors;
    background->SetColor(Lerp(colours.at(0), colours.at(1), progress));
    const bool isShownSide = progress < 0.5f;
    const float width = isShownSide ? 1 - progress / 0.5f : (progress - 0.5f) / 0.5f;
    canvasGroup->SetAlpha((isShownSide ? displayedEmpty : realEmpty) ? kGapAlpha : 1);
    SetWidth(background->Host(), width);
    SetWidth(displayedText->Host(), isShownSide ? width : 0);
    SetWidth(realText->Host(), isShownSide ? 0 : width);
  }

 private:
  static void SetWidth(const Ref<SceneObject>& object, float width) {
    const Vec3 scale = object->LocalScale();
    object->SetLocalScale({width, scale.y, scale.z});
  }

  Ref<Surface> background;
  bool displayedEmpty = false, realEmpty = false;
  Ref<Text> displayedText, realText;
  Ref<CanvasGroup> canvasGroup;

  REFLECTED(Teaching7Item)
};

/// The board shows the solved lines, turns to the scrambled ones, the hand holds the peek button to turn it back, and
/// then slides three times into the empty cell until the lines read right.
class Teaching7Step1 : public Step {
  using Calculator = Zorl::UnityCoreModule::OverlappedUniformProgressesCalculator;

  Routine Script() override {
    HOTFIX_ROUTINE();
    _totalProgress = 1;
    for (const Ref<Teaching7Item>& item : items) item->ShowTurn(1);
    ShowCaption("61006070010");
    co_await WaitSeconds(4);
    HideCaption();
    co_await Flip(0);
    co_await Play(peekButtonCA, 0);
    co_await WaitSeconds(0.5f);

    ShowCaption("61006070020");
    hand->SetActive(true);
    co_await WaitSeconds(1);
    co_await MoveHand(peekButton);
    co_await hand->Down(kDownSeconds);
    co_await Flip(1);
    co_await WaitSeconds(1);
    co_await hand->Up(kUpSeconds, {}, kLiftSeconds);
    co_await Flip(0);
    HideCaption();
    co_await WaitSeconds(1);

    ShowCaption("61006070030");
    co_await Slide(items.at(8), {8}, kGap);
    co_await Slide(items.at(11), {9, 10, 11}, kGap);
    co_await Slide(items.at(15), {15}, kGap);
    HideCaption();
    hand->SetActive(false);
    co_await Step::Play(correctCA);
    co_await WaitSeconds(0.5f);
    co_await Play(peekButtonCA, 1);
    co_await WaitSeconds(1);
  }

  /// Plays one scale track of an animation and waits for its end.
  static Routine Play(Ref<CommonAnimationNew> animation, int track) {
    animation->PlayScale(track);
    co_await WaitUntil{[animation] { return !animation->IsPlaying(); }};
  }

  /// Turns the board a diagonal after another, from the top-left corner.
  Routine Flip(float target) {
    while (true) {
      _totalProgress = MoveTowards(_totalProgress, target, Clock::DeltaTime() / kFlipSeconds);
      _overlappedUniformProgressesCalculator.SetTotalProgress(_totalProgress);
      _overlappedUniformProgressesCalculator.Update();
      for (int index = 0; index < std::ssize(items); ++index)
        items[index]->ShowTurn(_overlappedUniformProgressesCalculator[index / kSide + index % kSide]);
      if (_totalProgress == target) co_return;
      co_await NextFrame();
    }
  }

  Routine MoveHand(Ref<SceneObject> target) {
    const Vec2 from = hand->Host()->Position();
    const double start = Clock::Time();
    while (true) {
      const float progress = Clamp01(static_cast<float>((Clock::Time() - start) / kMoveSeconds));
      hand->Host()->SetPosition(Lerp(from, target->Position(), progress));
      if (progress >= 1) co_return;
      co_await NextFrame();
    }
  }

  /// The hand presses the tile `touched` and slides the cells one place each towards the empty cell, which jumps to
  /// the last of them; the hand goes the whole way.
  Routine Slide(Ref<Teaching7Item> touched, std::vector<int> cells, int gap) {
    co_await MoveHand(touched->Host());
    std::vector<Vec2> from;
    for (const int cell : cells) from.push_back(items[cell]->Host()->Position());
    const Vec2 empty = items[gap]->Host()->Position(), handFrom = touched->Host()->Position();
    co_await hand->Down(kDownSeconds);
    const double start = Clock::Time();
    while (true) {
      const float progress = Clamp01(static_cast<float>((Clock::Time() - start) / kSlideSeconds));
      for (size_t index = 0; index < cells.size(); ++index)
        items[cells[index]]->Host()->SetPosition(Lerp(from[index], index == 0 ? empty : from[index - 1], progress));
      items[gap]->Host()->SetPosition(Lerp(empty, from.back(), progress));
      hand->Host()->SetPosition(Lerp(handFrom, empty, progress));
      if (progress >= 1) break;
      co_await NextFrame();
    }
    co_await hand->Up(kUpSeconds, {}, kLiftSeconds);
  }

  /// The cell that is empty on the scrambled side, which the slides move about.
  static constexpr int kGap = 4;

  Ref<Hand> hand;
  Ref<SceneObject> peekButton;
  Ref<CommonAnimationNew> peekButtonCA, correctCA;
  /// Row by row.
  std::vector<Ref<Teaching7Item>> items;
  Calculator _overlappedUniformProgressesCalculator{2 * kSide - 1, 0.5f};
  float _totalProgress = 1;

  REFLECTED(Teaching7Step1)
};

}  // namespace Games

REFLECT(Games::Teaching7, Games::Teaching, itemBackgroundColors)
REFLECT(Games::Teaching7Item, HotFixBaseInheritMono, background, displayedEmpty, displayedText, realEmpty, realText,
        canvasGroup)
REFLECT(Games::Teaching7Step1, Games::Step, hand, peekButton, peekButtonCA, correctCA, items)
