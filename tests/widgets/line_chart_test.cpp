/*
 * Checks the line chart by replacing the series of one template-made instance over and over. Plot
 * stores the values and the axis maximum, rebuilds the diagram and lets two frames pass, so the
 * cases read points, tips and vertices after the rebuild. Whether zeros count as data decides
 * between the line and the note.
 */
#include "engine/templates/templates.h"
#include "engine/ui/painter.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"
#include "widgets/chart/broken_line_diagram.h"
#include "widgets/chart/broken_line_image.h"

namespace {

class LineChartTest : public EngineTest {
 protected:
  void Plot(std::vector<float> values, float max) {
    chart->values = std::move(values);
    chart->axisYMax = max;
    chart->CreateDiagram();
    RunFrames(2);
  }

  Ref<BrokenLineDiagram> chart = Templates::InstantiateText("<LineChart/>")->GetComponent<BrokenLineDiagram>();
};

TEST_F(LineChartTest, PointsLieOnTheLineAndOneShowsItsTip) {
  // The longer series goes first: if a rebuild kept old points, the lists would hold seven entries
  // instead of three.
  Plot({9, 9, 9, 9}, 10);
  Plot({1, 3, 2.5f}, 4);
  ASSERT_EQ(chart->listLine.size(), 3);
  EXPECT_EQ(chart->list.size(), 3);
  const Rect plot = chart->lineImg->Host()->WorldRect();
  const auto first = chart->listLine.front(), last = chart->listLine.back();
  // The value 1 on an axis up to 4 lies a quarter of the way up the plot, and the point sits 4
  // units above that.
  EXPECT_EQ(first->point->Position(), plot.Min() + Vec2(0, plot.height / 4 + 4));
  EXPECT_EQ(last->valueTxt->GetText(), "2.5");
  // The tips of the end points are held inside the plot: the last one ends at its right edge, the
  // first one starts at its left.
  EXPECT_FLOAT_EQ(last->tip->WorldRect().Max().x, plot.Max().x);
  EXPECT_TRUE(last->tip->IsActive());

  first->Select();
  EXPECT_FALSE(last->tip->IsActive());
  EXPECT_TRUE(first->tip->IsActive());
  EXPECT_FLOAT_EQ(first->tip->WorldRect().x, plot.x);
}

TEST_F(LineChartTest, EmptyAndFlatSeriesShowOnlyTheNoteAndASingleOneStaysDrawable) {
  for (const std::vector<float>& values : {std::vector<float>{}, {0}, {0, 0, 0}, {5}}) {
    // With an axis maximum of 0, dividing the 5 by it would give infinity, which the vertex check
    // below would catch.
    Plot(values, 0);
    const bool isEmpty = values != std::vector<float>{5};
    EXPECT_EQ(chart->m_NoDataline->IsActive(), isEmpty);
    // Nothing of a line or a tip shows under the note.
    EXPECT_EQ(chart->lineImg->IsActive(), !isEmpty);
    EXPECT_EQ(chart->listLine.empty(), isEmpty);
    for (const auto& vertex : Service<Painter>().PaintScreen().Vertices()) {
      ASSERT_TRUE(std::isfinite(vertex.position.x + vertex.position.y));
    }
  }
}

TEST_F(LineChartTest, ScoresOfZeroAreDrawnWhereZeroIsAScore) {
  chart->isZeroAValue = true;
  for (const std::vector<float>& values : {std::vector<float>{0, 0, 0}, {0}}) {
    Plot(values, 1);
    EXPECT_FALSE(chart->m_NoDataline->IsActive());
    EXPECT_TRUE(chart->lineImg->IsActive());
    ASSERT_EQ(chart->listLine.size(), values.size());
    EXPECT_EQ(chart->listLine.back()->valueTxt->GetText(), "0");
    EXPECT_TRUE(chart->listLine.back()->tip->IsActive());
  }
  Plot({}, 1);
  EXPECT_TRUE(chart->m_NoDataline->IsActive());
}

}  // namespace
