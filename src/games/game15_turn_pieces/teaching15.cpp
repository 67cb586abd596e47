/*
 * Plays a scripted demonstration in which a hand taps pieces to turn them and drags them onto a
 * board. Script awaits its helpers one after another: TurnByTap turns a piece a quarter, DragOnto
 * carries it shrunk, Punch brings it back to full scale, and Settle snaps and colours its squares.
 * Cells are found by index in Grids, pieces by index in parents. The order matters, because
 * DragOnto measures positions that a turn or a scale still running would change.
 */
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"

namespace Games {
namespace {

constexpr float kTurnSeconds = 0.2f, kHandSeconds = 1, kPunchSeconds = 0.1f, kDragScale = 0.8f;

}  // namespace

/// The lesson of the turning pieces.
class Teaching15 : public Teaching {
  REFLECTED(Teaching15)
};

/// The hand turns and places three pieces, the third wrongly at first, on a board of twelve cells.
class Teaching15Step1 : public Step {
  Routine Script() override;
  Routine TurnByTap(int piece, std::function<void()> alsoOnRelease = {});
  /// Drags the piece so that its square `square` ends on cell `cell`.
  Routine DragOnto(int piece, int square, int cell);
  Routine Punch(int piece);
  /// Lays the piece's squares, from left to right, on the cells from `first` on, in its colour.
  void Settle(int piece, int first);
  std::vector<Ref<Image>> Squares(int piece) const;
  void Paint(int piece, Color tint) const;

  std::vector<Ref<SceneObject>> Grids, parents;
  Ref<Hand> hand;
  Color color, Wrong;
  Ref<Image> fireworks;
  std::vector<Color> colors;
  Ref<SceneObject> map;
  std::vector<int> arr{0, 5, 6, 11};

  REFLECTED(Teaching15Step1)
};

// Children without an Image are skipped, so a square's index counts images in child order, not
// from left to right on the screen.
std::vector<Ref<Image>> Teaching15Step1::Squares(int piece) const {
  std::vector<Ref<Image>> squares;
  for (const Ref<SceneObject>& child : parents.at(piece)->Children()) {
    if (const Ref<Image> image = child->GetComponent<Image>()) squares.push_back(image);
  }
  return squares;
}

void Teaching15Step1::Paint(int piece, Color tint) const {
  for (const Ref<Image>& square : Squares(piece)) square->SetColor(tint);
}

Routine Teaching15Step1::TurnByTap(int piece, std::function<void()> alsoOnRelease) {
  co_await hand->MoveTo(parents.at(piece), kHandSeconds);
  const Ref<SceneObject> turned = parents.at(piece);
  const Callback<> release{this, [turned, alsoOnRelease] {
                             Tween::Rotate(turned, turned->Rotation() + 90, kTurnSeconds);
                             if (alsoOnRelease) alsoOnRelease();
                           }};
  co_await hand->Click(0.5f, {}, 0.35f, release, 0.18f);
  hand->SetActive(false);
  // As long as the turn itself, so the piece stands still before DragOnto measures where its
  // squares are.
  co_await WaitSeconds(0.2f);
}

Routine Teaching15Step1::DragOnto(int piece, int square, int cell) {
  const Ref<SceneObject> moved = parents.at(piece);
  co_await hand->MoveTo(moved, 0.3f);
  co_await hand->Down(0.5f);
  const Vec2 start = moved->Position();
  // The gap is measured at full scale, before the shrink starts: with the piece at x 100, the
  // square at 120 and the cell at 300, the offset is 180 and the piece ends at 280. Shrunk to 0.8,
  // the square sits at 296 until Punch brings it to 300.
  const Vec2 offset = Grids.at(cell)->Position() - Squares(piece).at(square)->Host()->Position();
  Tween::Scale(moved, kDragScale, 0.2f);
  for (float elapsed = 0; elapsed < kHandSeconds;) {
    co_await NextFrame();
    // Capped at the full time, so the last step has a share of exactly 1 and ends on the target,
    // however long the frame was.
    elapsed = std::min(kHandSeconds, elapsed + Clock::DeltaTime());
    moved->SetPosition(start + offset * (elapsed / kHandSeconds));
    hand->Host()->SetPosition(moved->Position());
  }
  co_await hand->Up(0.35f, {}, 0.15f);
  hand->SetActive(false);
}

Routine Teaching15Step1::Punch(int piece) {
  co_await Tween::Scale(parents.at(piece), 1.1f, kPunchSeconds);
  co_await Tween::Scale(parents.at(piece), 1, kPunchSeconds);
}

void Teaching15Step1::Settle(int piece, int first) {
  std::vector<Ref<Image>> squares = Squares(piece);
  // The child order of a turned piece need not run left to right, so the squares are sorted by x
  // before cells are dealt out; with `first` 8 the leftmost goes to cell 8 and the next to 9.
  std::ranges::sort(squares, {}, [](const Ref<Image>& square) { return square->Host()->Position().x; });
  for (int index = 0; index < std::ssize(squares); ++index) {
    squares[index]->SetColor(color);
    squares[index]->Host()->SetPosition(Grids.at(first + index)->Position());
  }
}

Routine Teaching15Step1::Script() {
  HOTFIX_ROUTINE();
  for (const Ref<SceneObject>& grid : Grids) {
    grid->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
    // No fade takes longer than the wait of 0.7 seconds below, so the board is complete when the
    // caption appears.
    Tween::Fade(grid, 1, Random::Shared().Range(0.f, 0.7f));
  }
  co_await WaitSeconds(0.7f);
  ShowCaption("61006150010");
  co_await WaitSeconds(0.5f);

  // The first two pieces: a turn, a drag, and they settle.
  for (const auto& [piece, first] : {std::pair{0, 0}, std::pair{1, 4}}) {
    co_await TurnByTap(piece);
    co_await DragOnto(piece, 0, first);
    co_await Punch(piece);
    Settle(piece, first);
    co_await WaitSeconds(1);
  }

  // The third goes in the wrong way up, over the second, and is turned and put right.
  co_await TurnByTap(2);
  co_await DragOnto(2, 2, 10);
  ShowCaption("61006150020");
  co_await Punch(2);
  // Marks the overlapping square; the second piece loses its colour until the third has settled.
  Squares(2).at(1)->SetColor(Wrong);
  Paint(1, Color::White());
  co_await WaitSeconds(1);
  co_await TurnByTap(2, [this] { Squares(2).at(1)->SetColor(Color::White()); });
  co_await DragOnto(2, 1, 8);
  co_await Punch(2);
  Settle(2, 8);
  Paint(1, color);
  co_await WaitSeconds(0.5f);

  for (const Ref<SceneObject>& grid : Grids) Tween::Fade(grid, 0, 0.5f);
  for (int piece = 0; piece < std::ssize(parents); ++piece) Tween::Fade(parents[piece], 0, 0.5f);
  co_await WaitSeconds(1);
  map->SetActive(false);
  std::vector<int> order = arr;
  Random::Shared().Shuffle(order);
  for (const int cell : order) {
    const Ref<Image> burst = Instantiate(fireworks, Host());
    burst->Host()->SetSize(Vec2(static_cast<float>(Random::Shared().Range(280, 350))));
    burst->Host()->SetPosition(Grids.at(cell)->Position());
    burst->SetColor(Random::Shared().Pick(colors));
    burst->Host()->SetScale(0.3f);
    Tween::Scale(burst, 1, 0.3f).Ease(Ease::OutCubic);
    co_await WaitSeconds(0.1f);
  }
  co_await HideCaptionAndWait();
}

}  // namespace Games

REFLECT(Games::Teaching15, Games::Teaching)
REFLECT(Games::Teaching15Step1, Games::Step, Grids, parents, hand, color, Wrong, fireworks, colors, map)
