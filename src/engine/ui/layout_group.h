#pragma once

#include <optional>

#include "engine/ui/layout.h"

/// Where children go across a group's direction; the start is the left or the top. With `Stretch`, a child that has a
/// fixed size keeps it, and goes to the left of a column or the middle of a row.
enum class LayoutAlign { Stretch, Start, Center, End };
/// Where the spare room goes along a group's direction.
enum class LayoutJustify { Start, Center, End, SpaceBetween, SpaceAround, SpaceEvenly };

/// Places the shown children that do not float. On an axis where its object is neither stretched nor given a size,
/// it also fits the object to them. Derive from it for a custom layout.
class LayoutGroup : public LayoutController {
 public:
  const Insets& Padding() const { return pad; }
  void SetPadding(const Insets& padding) { Set(pad, padding); }
  void SetAlign(LayoutAlign newAlign) { Set(align, newAlign); }
  void SetJustify(LayoutJustify newJustify) { Set(justify, newJustify); }
  /// False in a group that only positions its children.
  bool SizesChildren() const { return sizesChildren; }
  void SetSizesChildren(bool sizes) { Set(sizesChildren, sizes); }
  void SetFitsContent(bool fits) { Set(fitsContent, fits); }

  /// The room that the children and the padding need.
  LayoutSize Measure(int axis);
  std::vector<SceneObject*> LayoutChildren() const;

 protected:
  /// The room that the children need, without the padding.
  virtual LayoutSize MeasureChildren(int axis) const = 0;
  /// Calls `Place` for every child.
  virtual void PlaceChildren(int axis) = 0;

  LayoutSize MeasureChild(const SceneObject& child, int axis) const;
  /// `offset` counts from the left or top edge of the padded area.
  void Place(SceneObject& child, int axis, float offset, float length) const;
  float PaddingAlong(int axis) const { return axis == kHorizontal ? pad.left + pad.right : pad.top + pad.bottom; }
  /// The length of the padded area.
  float Room(int axis) const { return Host()->Size()[axis] - PaddingAlong(axis); }
  /// The share of the spare room that goes before the children.
  float AlignShare() const;
  float JustifyShare() const;

  template <class T>
  void Set(T& setting, const T& value) {
    if (std::exchange(setting, value) != value) MarkDirty();
  }

  LayoutAlign align = LayoutAlign::Stretch;
  LayoutJustify justify = LayoutJustify::Start;

 private:
  void Arrange(int axis) final;
  bool ForgetMeasure(int fromAxis) final;
  void OnChildrenChanged() final { MarkDirty(); }
  void OnChildResized() final;

  Insets pad;
  bool sizesChildren = true;
  bool fitsContent = true;
  std::optional<LayoutSize> measures[2];
  bool isPlacing = false;

  REFLECTED(LayoutGroup)
};

/// Children in one line. Each takes its preferred size; those that grow share what the others leave.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float Gap() const { return gap; }
  void SetGap(float newGap) { Set(gap, newGap); }
  /// The axis that the children follow: from left to right, or from top to bottom.
  int Direction() const { return direction; }
  /// Whether, as last placed, each child shown follows the one before it, none lying over another or out of line.
  bool FollowsOrder() const { return followsOrder; }

 protected:
  explicit LinearLayoutGroup(int direction) : direction(direction) {}

 private:
  LayoutSize MeasureChildren(int axis) const override;
  void PlaceChildren(int axis) override { axis == direction ? PlaceAlong() : PlaceAcross(); }
  void PlaceAlong();
  void PlaceAcross();

  const int direction;
  float gap = 0;
  bool followsOrder = false;

  REFLECTED(LinearLayoutGroup)
};

/// A row, from left to right: `<Row gap="16" align="center">`.
class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(kHorizontal) {}

  REFLECTED(HorizontalLayoutGroup)
};

/// A column, from top to bottom: `<Column pad="48" gap="32">`.
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(kVertical) {}

  REFLECTED(VerticalLayoutGroup)
};

/// Equal cells in rows: `<Grid columns="3" gap="24">`. `justify` places the block across, `align` up and down.
class GridLayoutGroup : public LayoutGroup {
 public:
  /// Without a width, the columns share the room; without a height, the tallest child decides.
  Vec2 CellSize() const { return cell; }
  void SetCellSize(Vec2 size) { Set(cell, size); }
  Vec2 Gap() const { return gap; }
  void SetGap(Vec2 newGap) { Set(gap, newGap); }
  /// With neither count set, a row holds as many cells as fit.
  void SetColumns(int count) { Set(columns, count); }
  /// Fills column by column, for a grid that grows sideways.
  void SetRows(int count) { Set(rows, count); }
  /// For a grid that spans the page: its count is a phone's, and a wider screen fits more cells of a phone's width.
  void SetFollowsWidth(bool follows) { Set(followsWidth, follows); }
  /// That rule, for a grid of its own that spans `room`: `columns` on a phone, cells `cellWidth` wide or sharing the
  /// phone's room.
  static int ColumnsFollowingWidth(int columns, float room, float gap, float cellWidth = -1);

 private:
  LayoutSize MeasureChildren(int axis) const override;
  void PlaceChildren(int axis) override;
  float PreferredCell(int axis) const;
  glm::ivec2 CountCells() const;
  int ColumnsAcross() const;

  Vec2 cell{-1}, gap{0};
  int columns = 0, rows = 0;
  bool followsWidth = false;

  REFLECTED(GridLayoutGroup)
};
