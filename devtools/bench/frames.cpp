#include "devtools/bench/frames.h"

#include <algorithm>

#include "devtools/bench/bench.h"
#include "devtools/drive/driver.h"
#include "engine/render/renderer.h"
#include "engine/ui/display.h"

double DrawnFrame(Driver& driver) {
  bool hasDrawn = false;
  const double milliseconds = MillisecondsOf([&] {
    driver.Step();
    hasDrawn = Service<Display>().DrawIfStale();
  });
  // The rasteriser's own work, which a graphics card would do, is left out, and kept from spilling into the next.
  if (hasDrawn) Service<Renderer>().Finish();
  return milliseconds;
}

double FrameTimes::Typical() const { return Percentile(times, 99); }
double FrameTimes::Worst() const { return *std::ranges::max_element(times); }
