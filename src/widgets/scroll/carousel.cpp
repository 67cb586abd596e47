/*
 * Runs a looping strip by shifting the cells themselves and moving the one at the far end round to
 * the other. MoveToIndex only records a distance; Update then wraps a cell if a gap opens, moves
 * the strip by an equal share per frame, and works out the index from where `header` lies. Sibling
 * order has to match the order along the axis, since the boundary, wrapping and nearest-cell code
 * all rely on it.
 */
#include "widgets/scroll/carousel.h"

#include <algorithm>

#include "engine/base/clock.h"

REFLECT(Carousel, Component, cellSize, spacing, moveAxis, tweenStepCount, autoLoop, loopSpace, loopDir, isActiveMask,
        onIndexChange, CurrentIndex, AddChild, MoveToIndex, OnClickOne, OnClickTwo)

namespace {

constexpr int kHighlightedCell = 1;
constexpr float kHighlightScale = 1.2f;

}  // namespace

void Carousel::OnCreate() {
  // The first cell serves as the mark from which UpdateIndex reads how far the strip has moved.
  if (CellCount() > 0) header = Host()->Child(0);
  onIndexChange.Add(this, [this](int) { HighlightSecondCell(); });
}

void Carousel::OnEnable() {
  for (float place = 0; const auto& cell : Host()->Children()) {
    cell->SetSize(cellSize);
    cell->SetLocalPosition(Step() * place++);
  }
  isNormalizing = false;
}

Vec2 Carousel::Step() const { return (cellSize + spacing) * (moveAxis == Axis::Horizontal ? Vec2(1, 0) : Vec2(0, 1)); }

void Carousel::AddChild(const Ref<SceneObject>& cell) {
  if (!cell) return;
  cell->SetParent(Host());
  if (CellCount() == 1) header = cell;
  // The new cell is already counted here, so the one before it is at CellCount() - 2.
  cell->SetLocalPosition(CellCount() == 1 ? Vec2(0) : Host()->Child(CellCount() - 2)->LocalPosition() + Step());
}

void Carousel::MoveToIndex(int target) {
  if (isNormalizing || target == index) return;
  // Only the difference from `index` matters, so a target of -1 or CellCount() is fine and wraps.
  // The offset of the nearest cell is included to cancel drift: with a step of 110 and that cell
  // at -3, the distance is 107, which brings the next cell exactly to 0.
  currentPos = CalcCorrectDeltaPos() + Step() * static_cast<float>(target - index);
  currentStep = 0;
  isNormalizing = true;
}

void Carousel::OnClickOne() {
  if (ContentIsLongerThanRect()) MoveToIndex(index + loopDir);
}

void Carousel::OnClickTwo() {
  loopDir = -1;
  OnClickOne();
}

bool Carousel::ContentIsLongerThanRect() const {
  // The last cell has no gap after it. Five cells of 100 with a spacing of 10 take 540, which is
  // longer than a frame of 400.
  return CellCount() > 0 && (Step() * static_cast<float>(CellCount()) - spacing - Host()->Size())[AxisIndex()] > 0;
}

int Carousel::GetBoundaryState() const {
  if (CellCount() == 0) return 0;
  const SceneObject &first = *Host()->Child(0), &last = *Host()->Child(CellCount() - 1);
  const Rect frame = Host()->LocalRect();
  if ((first.LocalPosition() + first.LocalRect().Min() - frame.Min())[AxisIndex()] >= 0) return -1;
  return (last.LocalPosition() + last.LocalRect().Max() - frame.Max())[AxisIndex()] < 0 ? 1 : 0;
}

void Carousel::LoopCell(int dir) {
  if (dir == 0 || CellCount() == 0) return;
  SceneObject &first = *Host()->Child(0), &last = *Host()->Child(CellCount() - 1);
  if (dir > 0) {
    // The position is set before the sibling order, and both must change together so that Child(0)
    // stays the foremost cell.
    first.SetLocalPosition(last.LocalPosition() + Step());
    first.SetAsLastSibling();
  } else {
    last.SetLocalPosition(first.LocalPosition() - Step());
    last.SetAsFirstSibling();
  }
}

Vec2 Carousel::CalcCorrectDeltaPos() const {
  const auto distance = [](Vec2 position) { return std::abs(position.x) + std::abs(position.y); };
  std::optional<Vec2> nearest;
  for (const auto& cell : Host()->ChildList()) {
    // Along the strip the distance falls and then rises, so the search can stop at the first rise.
    if (nearest && distance(cell->LocalPosition()) > distance(*nearest)) break;
    nearest = cell->LocalPosition();
  }
  return nearest.value_or(Vec2(0));
}

void Carousel::TweenToCorrect(Vec2 delta) {
  for (const auto& cell : Host()->ChildList()) cell->SetLocalPosition(cell->LocalPosition() + delta);
}

void Carousel::Update() {
  if (!ContentIsLongerThanRect()) return;
  LoopCell(GetBoundaryState());
  if (isNormalizing) {
    const int steps = std::max(tweenStepCount, 1);
    // With 10 steps, ten frames move the strip and the eleventh only ends the move.
    isNormalizing = currentStep++ < steps;
    if (!isNormalizing) return;
    TweenToCorrect(-currentPos / static_cast<float>(steps));
  } else if (autoLoop && (currTimeDelta += Clock::DeltaTime()) > loopSpace) {
    // The timer stands still during a move, so `loopSpace` is the rest between moves.
    currTimeDelta = 0;
    MoveToIndex(index + loopDir);
  }
  UpdateIndex();
}

void Carousel::UpdateIndex() {
  // A unit short of a step, so that rounding cannot leave the header just before its place.
  const float pitch = Step()[AxisIndex()] - 1;
  if (!header || pitch <= 0) return;
  // With five cells and a step of 110, the pitch is 109. A header at -110 gives place -1 and index
  // 1; wrapped round to 440 it gives place 4 and again index 5 - 4 = 1.
  const int place = static_cast<int>(header->LocalPosition()[AxisIndex()] / pitch);
  const int preIndex = std::exchange(index, place <= 0 ? -place : CellCount() - place);
  if (index != preIndex) onIndexChange.Invoke(index);
}

void Carousel::HighlightSecondCell() {
  for (int i = 0; const auto& cell : Host()->Children()) {
    // Counts by sibling order, which changes as cells wrap, so the enlarged cell is the second in
    // the strip at that moment.
    const bool isHighlighted = i++ == kHighlightedCell;
    cell->SetScale(isHighlighted ? kHighlightScale : 1);
    if (isActiveMask && cell->ChildCount() > 0) cell->Child(0)->SetActive(!isHighlighted);
  }
}
