#pragma once

#include "util/hot_fix.h"

class BrokenLineDiagram;
class BrokenLineImage;
class CommonAnimationNew;
class Image;
class Text;

/// One point of a line chart. It needs a toggle on its object, and shows its value while that is on.
class BrokenLineSelectItem : public HotFixBaseInheritMono {
 public:
  void Init(float value, int descreingIndex);
  void Select();
  void UnSelect();
  /// Shows the tip or hides it, as the toggle stands.
  void Refresh();
  void ShowTip();

  Ref<BrokenLineDiagram> brokenLineDiagram;
  /// Its first child is its body, which is mirrored in the left half of the chart.
  Ref<SceneObject> tip;
  OptionalRef<SceneObject> point;
  Ref<Text> valueTxt;
  /// The point's height above the baseline.
  float yScale = 0;
  /// The marker shows only while the point is selected.
  bool IsHavePoint = false;
  int index = 0;
  /// Filled as far as the selected point.
  OptionalRef<Image> mLineImage;

 private:
  void OnStart() override;
  void OnToggled(bool isOn);

  REFLECTED(BrokenLineSelectItem)
};

/// A line chart of a short series: set the values and the axis, then call `CreateDiagram`. The kit's is `LineChart`.
class BrokenLineDiagram : public HotFixBaseInheritMono {
 public:
  /// Draws the line now; the grid lines and the points follow at the end of the frame, the last point selected. Values
  /// that are all 0 show the chart's note that there is no data instead, unless 0 is one of the values drawn.
  void CreateDiagram();
  /// True when no value is above 0.
  bool CheckAllPointIsZero() const;
  /// Nothing to draw: no values, or none above 0 where 0 is not one.
  bool IsEmpty() const;
  void CreateBottomLine(int count);
  void CreateSelectLine(int count);
  void Clear();
  void ClearBrokenLineSelectItem();

  float axisYMin = 0, axisYMax = 0;
  std::vector<float> values;
  Ref<BrokenLineImage> lineImg;
  Ref<SceneObject> bottomLineParent, SelectLineParent;
  /// The prototypes of a grid line and of a point.
  Ref<SceneObject> bottomLine;
  Ref<BrokenLineSelectItem> selectLine;
  /// For callers that animate the chart.
  OptionalRef<CommonAnimationNew> commonAnimationNew;
  std::vector<Ref<SceneObject>> list;
  std::vector<Ref<BrokenLineSelectItem>> listLine;
  OptionalRef<SceneObject> m_NoDataline;
  /// The values are scores that were made, of which 0 is one: a series of zeros is drawn, never called empty.
  bool isZeroAValue = false;

 private:
  void OnStart() override;
  Routine LateLine();
  float StepFor(int count) const;

  REFLECTED(BrokenLineDiagram)
};
