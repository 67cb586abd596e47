#include "devtools/bench/frames.h"

#include <algorithm>
#include <stdexcept>

#include "devtools/bench/bench.h"
#include "devtools/drive/driver.h"
#include "engine/base/inbox.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/text/format.h"
#include "engine/ui/display.h"
#include "engine/ui/painter.h"

double DrawnFrame(Driver& driver) {
  // The driver holds its clock until the work on other threads has been handed over; a window's frames go on meanwhile,
  // so that wait is not theirs.
  constexpr auto kPatience = std::chrono::minutes(1);
  Service<Inbox>().WaitForWork(0, kPatience);
  const Window* window = ExistingService<Window>();
  const bool isShown = window && window->IsOpen();
  bool hasDrawn = false;
  const double milliseconds = MillisecondsOf([&] {
    driver.Step();
    hasDrawn = Service<Display>().DrawIfStale();
    if (isShown) Service<Renderer>().Finish();
  });
  // Off a window, the rasteriser's own work, which a graphics card would do, is left out, and kept from spilling into
  // the next.
  if (hasDrawn && !isShown) Service<Renderer>().Finish();
  return milliseconds;
}

namespace {

DriverOptions InWindow() {
  DriverOptions options;
  options.app.engine.isHeadless = false;
  return options;
}

}  // namespace

WindowedDriver::WindowedDriver() : driver(InWindow()) {}

void DrawUntilStill(Driver& driver) {
  constexpr int kMostFramesToRest = 600;
  for (int frame = 0; frame < kMostFramesToRest; ++frame) {
    const int64_t drawn = Service<Display>().FramesDrawn();
    DrawnFrame(driver);
    if (Service<Display>().FramesDrawn() == drawn) return;
  }
  throw std::runtime_error("the screen never came to rest");
}

// Of 1,200 frames, the 99th percentile is the 13th slowest, which a hitch every hundredth frame, 12 of them, never
// reaches: the frame that one in a hundred reach, the 12th slowest, is one of them, however they fall. Of 122 frames,
// one in a hundred is 1.22 of them: the frame that they reach is the second slowest, since the slowest alone is fewer.
double FrameTimes::Typical() const {
  constexpr size_t kHundred = 100;
  std::vector<double> sorted = times;
  std::ranges::sort(sorted);
  return sorted.at(sorted.size() - std::max<size_t>((sorted.size() + kHundred - 1) / kHundred, 1));
}
double FrameTimes::Worst() const { return *std::ranges::max_element(times); }
int FrameTimes::OverARefresh() const {
  return static_cast<int>(std::ranges::count_if(times, [](double time) { return time > kRefreshMilliseconds; }));
}
double FrameTimes::TypicalWork() const {
  constexpr double kPixelsPerMegapixel = 1e6;
  return shaded.empty() ? 0 : Percentile(shaded, 50) / kPixelsPerMegapixel;
}
double FrameTimes::TypicalWalk() const { return walked.empty() ? 0 : Percentile(walked, 50); }
double FrameTimes::TypicalPlacing() const { return placed.empty() ? 0 : Percentile(placed, 50); }

void ReportFrames(std::string_view name, std::span<const FrameTimes> measurements, const FrameBudgets& budgets) {
  std::vector<double> typical, worst, work, walk, placed, arranged;
  int overARefresh = 0;
  for (const FrameTimes& times : measurements) {
    typical.push_back(times.Typical());
    worst.push_back(times.Worst());
    work.push_back(times.TypicalWork());
    walk.push_back(times.TypicalWalk());
    placed.push_back(times.TypicalPlacing());
    arranged.push_back(static_cast<double>(times.arranged));
    overARefresh += times.OverARefresh();
  }
  Report(Format("{0}_p99", name), Percentile(typical, 50), "ms", budgets.typical);
  Report(Format("{0}_worst", name), std::ranges::max(worst), "ms", FrameTimes::kWorstBudget);
  if (budgets.IsScrolling()) Report(Format("{0}_over_a_refresh", name), overARefresh, "frames", 0);
  Report(Format("{0}_shaded", name), Percentile(work, 50), "megapixels", budgets.shaded);
  if (budgets.IsScrolling()) Report(Format("{0}_walked", name), Percentile(walk, 50), "objects", *budgets.walked);
  if (budgets.placed) Report(Format("{0}_placed", name), Percentile(placed, 50), "objects", *budgets.placed);
  if (budgets.arranged) Report(Format("{0}_arranged", name), Percentile(arranged, 50), "axes", *budgets.arranged);
}

double ShadedPixelsOfLastFrame() { return Service<Painter>().LastList().ShadedPixels(); }
size_t ObjectsWalkedInLastFrame() { return Service<Painter>().LastScene().Walked(); }
int64_t FramesDrawnSoFar() { return Service<Display>().FramesDrawn(); }
