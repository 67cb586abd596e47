/*
 * Measures and places the children of rows, columns and grids, one axis at a time. `Measure` keeps
 * what the children and the padding need until `ForgetMeasure` drops it, and settles the
 * horizontal axis before it measures the vertical one, since heights may follow from widths.
 * `Arrange` fits the object to its content, then has the derived class work out a length and an
 * offset for each child, which `Place` writes. Meanwhile `isPlacing` keeps the children's new
 * sizes from marking the group dirty again.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/ui/screen.h"

REFLECT(LayoutGroup, LayoutController, pad, align, justify, sizesChildren, fitsContent)
REFLECT(LinearLayoutGroup, LayoutGroup, gap)
REFLECT(HorizontalLayoutGroup, LinearLayoutGroup)
REFLECT(VerticalLayoutGroup, LinearLayoutGroup)
REFLECT(GridLayoutGroup, LayoutGroup, cell, gap, columns, rows, followsWidth)

namespace {

constexpr Vec2 kTopLeft{0, 1};
// Keeps a cell that fits exactly from being lost to rounding.
constexpr float kFitTolerance = 0.01f;

float Gaps(float gap, size_t count) { return count > 1 ? gap * static_cast<float>(count - 1) : 0; }
int DivideRoundingUp(int count, int by) { return (count + by - 1) / by; }

void Accumulate(LayoutSize& total, const LayoutSize& size) {
  total.min += size.min;
  total.preferred += size.preferred;
  total.flexible += size.flexible;
}

struct Spacing {
  float before = 0, between = 0;
};

// `Center` and `End` take a negative `spare` as it is, so children that are too long spill over
// the start; the spacing modes count it as 0. With 60 to spare and three children, `SpaceBetween`
// puts 30 between them, `SpaceAround` 10 before and 20 between, `SpaceEvenly` 15 and 15.
// `SpaceAround` divides by `count`, so callers pass at least 1.
Spacing Spread(LayoutJustify justify, float spare, float count) {
  const float room = std::max(spare, 0.f);
  switch (justify) {
    case LayoutJustify::Start: return {};
    case LayoutJustify::Center: return {spare / 2};
    case LayoutJustify::End: return {spare};
    case LayoutJustify::SpaceBetween: return {0, count > 1 ? room / (count - 1) : 0};
    case LayoutJustify::SpaceAround: return {room / count / 2, room / count};
    case LayoutJustify::SpaceEvenly: return {room / (count + 1), room / (count + 1)};
  }
  return {};
}

/// Raises to its minimum any growing child whose share is too small, holds at its maximum any whose share is too large,
/// and moves the difference to the others' shares.
void ShareRoom(std::vector<LayoutSize>& sizes, float room) {
  // Fixing one child changes what is left for the others, so the shares are reckoned anew until a
  // round fixes none. With a room of 300 and three equal shares that start from 0, a child with a
  // minimum of 160 is fixed there in the first round, and the others get 70 each in the second.
  for (bool isSettled = false; !isSettled;) {
    LayoutSize total;
    for (const LayoutSize& size : sizes) Accumulate(total, size);
    const float share = total.flexible > 0 ? std::max(room - total.preferred, 0.f) / total.flexible : 0;
    isSettled = true;
    for (LayoutSize& size : sizes) {
      const float length = size.preferred + share * size.flexible;
      if (length < size.min) {
        size = {size.min, size.min, 0};
      } else if (length > size.max) {
        size = {size.min, size.max, 0, size.max};
      } else {
        continue;
      }
      isSettled = false;
    }
    if (!isSettled) continue;
    // With too little room, each child gives up the same part of what it has above its minimum:
    // minimums of 50 and 50, preferred sizes of 100 and 200 and a room of 200 keep half, so 75 and
    // 125.
    const float kept = total.preferred > room ? InverseLerp(total.min, total.preferred, room) : 1;
    for (LayoutSize& size : sizes) {
      size.preferred = (kept < 1 ? Lerp(size.min, size.preferred, kept) : size.preferred) + share * size.flexible;
    }
  }
}

}  // namespace

LayoutSize LayoutGroup::Measure(int axis) {
  if (axis == kVertical) ArrangeIfStale(kHorizontal);
  if (!measures[axis]) {
    LayoutSize size = MeasureChildren(axis);
    Accumulate(size, {PaddingAlong(axis), PaddingAlong(axis)});
    measures[axis] = size;
  }
  return *measures[axis];
}

std::vector<SceneObject*> LayoutGroup::LayoutChildren() const {
  std::vector<SceneObject*> children;
  children.reserve(Host()->ChildCount());
  for (const auto& child : Host()->ChildList()) {
    if (child->IsActiveSelf() && !child->Hints().isFloating) children.push_back(child.get());
  }
  return children;
}

LayoutSize LayoutGroup::MeasureChild(const SceneObject& child, int axis) const {
  return sizesChildren ? Layout::Measure(child, axis) : LayoutSize{child.Size()[axis], child.Size()[axis]};
}

// With both anchors at one point, the size delta is the size itself. The position is the pivot's
// and counts upwards from the top, hence the minus: padding 10, offset 20, length 40 and a middle
// pivot give -50. `Size` is read before the anchors change, so the other axis keeps its length.
void LayoutGroup::Place(SceneObject& child, int axis, float offset, float length) const {
  Vec2 size = child.Size();
  size[axis] = length;
  child.SetAnchors(kTopLeft, kTopLeft);
  child.SetSizeDelta(size);
  Vec2 position = child.AnchoredPosition();
  position[axis] = axis == kHorizontal ? pad.left + offset + length * child.Pivot().x
                                       : -(pad.top + offset + length * (1 - child.Pivot().y));
  child.SetAnchoredPosition(position);
}

float LayoutGroup::AlignShare() const {
  return align == LayoutAlign::End ? 1 : align == LayoutAlign::Center ? 0.5f : 0;
}
float LayoutGroup::JustifyShare() const { return Spread(justify, 1, 1).before; }

void LayoutGroup::Arrange(int axis) {
  const SceneObject& host = *Host();
  // Comes before the placing, which reads the object's new size through `Room`.
  if (fitsContent && host.FixedSize()[axis] < 0 && host.AnchorMin()[axis] == host.AnchorMax()[axis]) {
    ResizeHost(axis, Layout::Measure(host, axis).preferred);
  }
  isPlacing = true;
  Guard("layout", [&] { PlaceChildren(axis); });
  isPlacing = false;
}

// A change of width drops both measures, a change of height only the vertical one. The result
// tells whether there was anything to drop.
bool LayoutGroup::ForgetMeasure(int fromAxis) {
  const bool wasMeasured = measures[fromAxis] || measures[kVertical];
  measures[fromAxis] = measures[kVertical] = std::nullopt;
  return wasMeasured;
}

void LayoutGroup::OnChildResized() {
  if (!isPlacing) MarkDirty();
}

LayoutSize LinearLayoutGroup::MeasureChildren(int axis) const {
  const auto children = LayoutChildren();
  LayoutSize total;
  for (const SceneObject* child : children) {
    const LayoutSize size = MeasureChild(*child, axis);
    if (axis == direction) {
      Accumulate(total, {size.min, size.preferred});
    } else {
      total = {std::max(total.min, size.min), std::max(total.preferred, size.preferred)};
    }
  }
  if (axis == direction) Accumulate(total, {Gaps(gap, children.size()), Gaps(gap, children.size())});
  return total;
}

void LinearLayoutGroup::PlaceAlong() {
  const auto children = LayoutChildren();
  const auto shown =
      std::ranges::count_if(Host()->ChildList(), [](const auto& child) { return child->IsActiveSelf(); });
  // Set before the early return, so that an emptied group updates it too. A floating child counts
  // as shown but is not among `children`, which makes the two differ.
  followsOrder = gap >= 0 && std::ssize(children) == shown;
  if (children.empty()) return;
  std::vector<LayoutSize> sizes;
  sizes.reserve(children.size());
  for (const SceneObject* child : children) {
    LayoutSize& size = sizes.emplace_back(MeasureChild(*child, direction));
    // Growing starts from nothing, so that equal shares come out equal whatever they hold.
    if (size.flexible > 0 && child->Hints().grow > 0 && child->FixedSize()[direction] < 0) size.preferred = 0;
  }
  float spare = Room(direction) - Gaps(gap, children.size());
  ShareRoom(sizes, spare);
  for (const LayoutSize& size : sizes) spare -= size.preferred;

  const Spacing spacing = Spread(justify, spare, static_cast<float>(children.size()));
  float offset = spacing.before;
  for (size_t i = 0; i < children.size(); ++i) {
    Place(*children[i], direction, offset, sizes[i].preferred);
    offset += sizes[i].preferred + gap + spacing.between;
  }
}

void LinearLayoutGroup::PlaceAcross() {
  const int axis = 1 - direction;
  const float room = Room(axis);
  const bool stretches = align == LayoutAlign::Stretch;
  const float share = stretches && axis == kVertical ? 0.5f : AlignShare();
  for (SceneObject* child : LayoutChildren()) {
    const LayoutSize size = MeasureChild(*child, axis);
    const bool isStretched = stretches && SizesChildren() && child->FixedSize()[axis] < 0;
    // A child that is not stretched shrinks to the room, but not below its minimum: a minimum of
    // 40 and a preferred size of 160 in a room of 100 give 100.
    const float length =
        isStretched ? std::min(std::max(room, 0.f), size.max) : std::clamp(room, size.min, size.preferred);
    // A stretched child held at its maximum stands in the middle.
    Place(*child, axis, (room - length) * (isStretched && length < room ? 0.5f : share), length);
  }
}

float GridLayoutGroup::PreferredCell(int axis) const {
  if (cell[axis] >= 0) return cell[axis];
  float largest = 0;
  for (const SceneObject* child : LayoutChildren()) largest = std::max(largest, MeasureChild(*child, axis).preferred);
  return largest;
}

glm::ivec2 GridLayoutGroup::CountCells() const {
  const int count = static_cast<int>(LayoutChildren().size());
  if (columns <= 0 && rows > 0) return {DivideRoundingUp(count, rows), rows};
  int across = ColumnsAcross();
  if (across <= 0) {
    // A row of n cells has n - 1 gaps, so the room gets one more gap before the division: a room
    // of 320, cells of 100 and a gap of 10 give 330 / 110 = 3. A pitch of at least 1 keeps cells
    // without width from dividing by zero.
    const float pitch = std::max(PreferredCell(kHorizontal) + gap.x, 1.f);
    across = std::max(FloorToInt((Room(kHorizontal) + gap.x + kFitTolerance) / pitch), 1);
  }
  return {across, DivideRoundingUp(count, across)};
}

int GridLayoutGroup::ColumnsAcross() const {
  return followsWidth ? ColumnsFollowingWidth(columns, Room(kHorizontal), gap.x, cell.x) : columns;
}

int GridLayoutGroup::ColumnsFollowingWidth(int columns, float room, float gap, float cellWidth) {
  // A canvas wider than a phone's widens a page-wide grid by as much as it is wider.
  const float widening = Screen::Size().x - Screen::kReferenceSize.x;
  if (columns <= 0 || widening <= 0) return columns;
  const float phoneCell =
      cellWidth >= 0 ? cellWidth : (room - widening - Gaps(gap, columns)) / static_cast<float>(columns);
  // A grid narrower than the widening does not span the page.
  if (phoneCell <= 0) return columns;
  // Three columns with a gap of 10 in a room of 540, on a canvas 220 wider than a phone's, have
  // phone cells of (540 - 220 - 20) / 3 = 100, so 550 / 110 gives five columns.
  return std::max(FloorToInt((room + gap + kFitTolerance) / (phoneCell + gap)), columns);
}

LayoutSize GridLayoutGroup::MeasureChildren(int axis) const {
  // Without a count, the number of columns depends on the very width that is being measured, so
  // the grid asks for one cell at least and prefers all its cells in one row.
  const bool wraps = axis == kHorizontal && columns <= 0 && rows <= 0;
  const size_t count = wraps ? LayoutChildren().size() : CountCells()[axis];
  const float length = PreferredCell(axis), gaps = Gaps(gap[axis], count);
  const float preferred = length * static_cast<float>(count) + gaps;
  if (wraps) return {length, preferred};
  // Columns that share the room can shrink to nothing, which leaves the gaps as their minimum.
  return {axis == kHorizontal && cell.x < 0 ? gaps : preferred, preferred};
}

void GridLayoutGroup::PlaceChildren(int axis) {
  const auto children = LayoutChildren();
  if (children.empty()) return;
  const glm::ivec2 counts = CountCells();
  const float count = static_cast<float>(counts[axis]);
  const float room = Room(axis) - Gaps(gap[axis], counts[axis]);
  const float length = axis == kHorizontal && cell.x < 0 ? std::max(room, 0.f) / count : PreferredCell(axis);
  const float spare = room - length * count;
  const Spacing spacing = axis == kHorizontal ? Spread(justify, spare, count) : Spacing{spare * AlignShare()};

  // Must be the same test as in `CountCells`, or the slots would not match the counts. The fifth
  // child, with `i` at 4, lands in column 1 of row 1 when there are three columns, and in column 2
  // of row 0 when only two rows are set.
  const int fillAxis = columns <= 0 && rows > 0 ? kVertical : kHorizontal;
  for (int i = 0; SceneObject * child : children) {
    const int slot = axis == fillAxis ? i % counts[fillAxis] : i / counts[fillAxis];
    const float offset = spacing.before + static_cast<float>(slot) * (length + gap[axis] + spacing.between);
    const float own = SizesChildren() ? length : child->Size()[axis];
    // A child that keeps its own size stands in the middle of its cell.
    Place(*child, axis, offset + (length - own) / 2, own);
    ++i;
  }
}
