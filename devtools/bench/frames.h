#pragma once

#include <vector>

#include "devtools/bench/watched_program.h"
#include "devtools/drive/driver.h"

/// Runs one frame of the app and draws it, as for a window: the milliseconds that the processor took. In a real window
/// the frame is shown, and the rasteriser's work counts, as a user waits for it.
double DrawnFrame(Driver& driver);
/// Draws until a frame has nothing new to draw. A user taps on a screen that has been shown whole, its pictures and
/// their sprite sheet included, and not on the first frame that it has, which pays for the app's first picture.
void DrawUntilStill(Driver& driver);

/// A driver whose app shows its frames in a real window, drawn by whatever rasteriser the desktop has.
struct WindowedDriver {
  WindowedDriver();

  Desktop desktop;
  Driver driver;
};

/// The frame times that a user notices.
struct FrameTimes {
  /// In milliseconds. A typical frame leaves most of a display's frame to spare; the worst stays under a
  /// hitch that a user notices.
  static constexpr double kTypicalBudget = 4, kWorstBudget = 50;
  /// In a window, with the rasteriser's work: a typical frame leaves half of a 60 Hz display's frame to spare.
  static constexpr double kShownTypicalBudget = 8;

  void Add(double milliseconds) { times.push_back(milliseconds); }
  double Typical() const;
  double Worst() const;

  std::vector<double> times;
};
