/*
 * Draws a line chart in two stages. `CreateDiagram` hands the values to the line image at once;
 * then a routine waits for the end of the frame and clones one grid line and one selectable point
 * for each value, spaced evenly by `StepFor`. Both stages ask `IsEmpty`, so that a chart without
 * data gets neither line nor points. A point is driven by its toggle, whose change handler updates
 * the marker, the fill and the tip.
 */
#include "widgets/chart/broken_line_diagram.h"

#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/chart/broken_line_image.h"

REFLECT(BrokenLineSelectItem, HotFixBaseInheritMono, brokenLineDiagram, tip, point, valueTxt, yScale, IsHavePoint,
        index, mLineImage, Init, Select, UnSelect, Refresh, ShowTip)
REFLECT(BrokenLineDiagram, HotFixBaseInheritMono, axisYMin, axisYMax, values, lineImg, bottomLineParent,
        SelectLineParent, bottomLine, selectLine, commonAnimationNew, list, listLine, m_NoDataline, isZeroAValue,
        CreateDiagram, CheckAllPointIsZero, CreateBottomLine, CreateSelectLine, Clear, ClearBrokenLineSelectItem)

namespace {

constexpr float kMarkerLift = 4, kTipLift = 8;
constexpr float kPointsOfFullLine = 40;

}  // namespace

void BrokenLineSelectItem::Init(float value, int descreingIndex) {
  HOTFIX(value, descreingIndex);
  index = descreingIndex;
  valueTxt->SetText(Format("{0}", value));
  Host()->SetScale(1);
  const BrokenLineDiagram& chart = *brokenLineDiagram;
  const float range = chart.axisYMax - chart.axisYMin;
  // Maps the value from the axis to the height of the line image: on an axis from 0 to 50 and an
  // image 200 high, 30 stands at 30 * 200 / 50 = 120. An axis whose ends are equal gives 0 instead
  // of a division by zero.
  yScale = range == 0 ? 0 : (value - chart.axisYMin) * chart.lineImg->Host()->Size().y / range;
  if (point) point->SetAnchoredPosition({0, yScale + kMarkerLift});
}

void BrokenLineSelectItem::Select() {
  HOTFIX();
  GetComponent<Toggle>()->SetIsOn(true);
}

void BrokenLineSelectItem::UnSelect() {
  HOTFIX();
  GetComponent<Toggle>()->SetIsOn(false);
}

void BrokenLineSelectItem::Refresh() {
  HOTFIX();
  GetComponent<Toggle>()->IsOn() ? ShowTip() : tip->SetActive(false);
}

void BrokenLineSelectItem::ShowTip() {
  HOTFIX();
  const bool opensRight = Host()->LocalPosition().x < 0;
  // Pivot 0 puts the tip's left edge at the point, so that it extends to the right; pivot 1 does
  // the opposite. Both turn it towards the middle of the chart.
  tip->SetPivot({opensRight ? 0 : 1, 0});
  tip->SetAnchoredPosition({0, yScale + kTipLift});
  tip->Child(0)->SetLocalEulerAngles({0, opensRight ? 180 : 0, 0});
  tip->SetActive(true);
}

void BrokenLineSelectItem::OnStart() {
  HOTFIX();
  if (point && IsHavePoint) point->SetActive(false);
  GetComponent<Toggle>()->onValueChanged.Add(this, &BrokenLineSelectItem::OnToggled);
}

void BrokenLineSelectItem::OnToggled(bool isOn) {
  if (isOn && point && mLineImage) {
    // The share is of a fixed 40 steps, not of the number of values: index 10 fills a quarter.
    mLineImage->SetFillAmount(index / kPointsOfFullLine);
    point->SetActive(true);
  }
  if (!isOn && point && IsHavePoint) point->SetActive(false);
  Refresh();
}

void BrokenLineDiagram::CreateDiagram() {
  HOTFIX();
  // In steps between values, so n values span n - 1. Without values this is -1, but the image is
  // then hidden below.
  lineImg->width = static_cast<float>(values.size()) - 1;
  lineImg->height = axisYMax - axisYMin;
  // The first and last points are feet on the baseline, which the image's mesh relies on. Values
  // 3, 5, 4 with an axis from 1 give (0,0), (0,2), (1,4), (2,3), (2,0).
  lineImg->allPoints = {Vec2(0)};
  for (size_t i = 0; i < values.size(); ++i) lineImg->allPoints.emplace_back(i, values[i] - axisYMin);
  lineImg->allPoints.emplace_back(lineImg->width, 0);
  lineImg->MarkDirty();
  // A chart of nothing but zeros says so, without a flat line and a "0" on it.
  const bool isEmpty = IsEmpty();
  lineImg->SetActive(!isEmpty);
  if (m_NoDataline) m_NoDataline->SetActive(isEmpty);
  // Not on this component, because a chart is often filled while it is hidden.
  Service<RoutineHost>().StartRoutine(LateLine());
}

// Values that were written in the template need no call.
void BrokenLineDiagram::OnStart() {
  // Points that are there already mean that `CreateDiagram` was called before the start, so it is
  // not run twice.
  if (!values.empty() && lineImg->allPoints.empty()) CreateDiagram();
}

bool BrokenLineDiagram::CheckAllPointIsZero() const {
  HOTFIX_VALUE();
  // Negative values count as zero here, and an empty series gives true.
  return std::ranges::none_of(values, [](float value) { return value > 0; });
}

bool BrokenLineDiagram::IsEmpty() const { return values.empty() || (!isZeroAValue && CheckAllPointIsZero()); }

Routine BrokenLineDiagram::LateLine() {
  HOTFIX_ROUTINE();
  co_await EndOfFrame();
  // Counted after the wait, so values changed later in the same frame are included. A count of 0
  // still goes through both calls, which clear what an earlier chart left.
  const int count = IsEmpty() ? 0 : static_cast<int>(values.size());
  CreateBottomLine(count);
  CreateSelectLine(count);
}

void BrokenLineDiagram::CreateBottomLine(int count) {
  HOTFIX(count);
  Clear();
  for (int i = 0; i < count; ++i) {
    const Ref<SceneObject> line = list.emplace_back(Instantiate(bottomLine, bottomLineParent));
    line->SetScale(1);
    line->SetAnchoredPosition({StepFor(count) * i, 0});
  }
}

void BrokenLineDiagram::CreateSelectLine(int count) {
  HOTFIX(count);
  ClearBrokenLineSelectItem();
  for (int i = 0; i < count; ++i) {
    const Ref<BrokenLineSelectItem> item = listLine.emplace_back(Instantiate(selectLine, SelectLineParent));
    // `at` throws if a caller passes a count above the number of values.
    item->Init(values.at(i), i);
    item->Host()->SetAnchoredPosition({StepFor(count) * i, 0});
    item->Host()->SetWidth(StepFor(count));
  }
  if (listLine.empty()) return;
  listLine.back()->Select();
  // A new point listens to its toggle only from `OnStart`, so selecting it may not bring up the
  // tip; this does so directly.
  listLine.back()->Refresh();
}

void BrokenLineDiagram::Clear() {
  HOTFIX();
  // The list is swapped for an empty one first, so no destroyed line stays in it. The check skips
  // lines that have gone already.
  for (const Ref<SceneObject>& line : std::exchange(list, {})) {
    if (line) line->Destroy();
  }
}

void BrokenLineDiagram::ClearBrokenLineSelectItem() {
  HOTFIX();
  for (const Ref<BrokenLineSelectItem>& item : std::exchange(listLine, {})) {
    if (item) item->Host()->Destroy();
  }
}

// There is one gap fewer than there are points: 5 points on a width of 400 stand 100 apart. The
// lower bound of 1 keeps a single point from dividing by zero.
float BrokenLineDiagram::StepFor(int count) const { return lineImg->Host()->Size().x / std::max(count - 1, 1); }
