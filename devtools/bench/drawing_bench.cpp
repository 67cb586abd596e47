// What a frame costs while a long list scrolls, and that nothing is drawn while nothing happens. What a still screen
// costs the processor is measured on the real app, in launch_bench.cpp.

#include <build_paths.h>

#include "devtools/bench/bench.h"
#include "devtools/bench/frames.h"
#include "engine/base/service.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/templates/templates.h"
#include "engine/ui/display.h"
#include "engine/ui/painter.h"
#include "engine/ui/scroll_view.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr double kFrame = 1.0 / kFramesPerSecond;

// Five objects a row.
constexpr std::string_view kThousandObjects = R"(
  <ScrollView gap="16">
    <CardRow repeat="200" pad="20">
      <Picture sprite="emoji:rocket" size="96"/>
      <Text grow="1">第{number}章 灯塔的夜班，天还没有亮</Text>
      <Text style="caption">已读 {index}%</Text>
      <Icon sprite="icon:caret-right"/>
    </CardRow>
  </ScrollView>)";

/// The megapixels that a frame of the list shades at the median, from its draw list (0.80 here), which no load moves:
/// with each row's card drawn twice, it read 1.47. The objects that the painter looks into (178 here) read 1,003 when
/// it looked into every row, in sight or not. The places that a frame works out (186 here) read 345 with every row's
/// rectangle read each frame.
constexpr double kShadedMegapixels = 0.86, kWalkedObjects = 195, kPlacedObjects = 200;

EngineOptions Headless() { return {.contentFolder = VELORIN_CONTENT_FOLDER}; }

void MeasureScrolling() {
  constexpr int kFrames = 10 * kFramesPerSecond;
  Engine engine(Headless());
  const Ref<ScrollView> list = Templates::InstantiateText(kThousandObjects)->GetComponent<ScrollView>();
  // What the first picture costs belongs to the launch.
  engine.Step(kFrame);
  Service<Display>().DrawIfStale();
  FrameTimes times;
  size_t drawCalls = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    bool hasDrawn = false;
    AddFrame(times, [&] {
      return MillisecondsOf([&] {
        list->SetVerticalNormalizedPosition(1 - static_cast<float>(frame) / kFrames);
        engine.Step(kFrame);
        hasDrawn = Service<Display>().DrawIfStale();
      });
    });
    if (hasDrawn) Service<Renderer>().Finish();
    drawCalls = std::max(drawCalls, Service<Painter>().PaintScreen().Batches().size());
  }
  ReportFrames("scroll_frame", times,
               {.typical = FrameTimes::kTypicalBudget,
                .shaded = kShadedMegapixels,
                .walked = kWalkedObjects,
                .placed = kPlacedObjects});
  Report("scroll_draw_calls", drawCalls, "calls", 40);
}

void MeasureStillScreen() {
  constexpr int kSeconds = 5;
  Engine engine(Headless());
  Templates::InstantiateText(kThousandObjects);
  Display& display = Service<Display>();
  const auto run = [&](int seconds) {
    for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
      engine.Step(kFrame);
      display.DrawIfStale();
    }
  };
  run(1);
  const int64_t drawnBefore = display.FramesDrawn();
  run(kSeconds);
  Report("still_frames_drawn", display.FramesDrawn() - drawnBefore, "frames", 0);
}

const Benchmark kScrolling("scroll", MeasureScrolling);
const Benchmark kStillScreen("still", MeasureStillScreen);

}  // namespace
