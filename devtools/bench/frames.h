#pragma once

#include <vector>

class Driver;

/// Runs one frame of the app and draws it, as for a window: the milliseconds that the processor took.
double DrawnFrame(Driver& driver);
/// Draws until a frame has nothing new to draw. A user taps on a screen that has been shown whole, its pictures and
/// their sprite sheet included, and not on the first frame that it has, which pays for the app's first picture.
void DrawUntilStill(Driver& driver);

/// The frame times that a user notices.
struct FrameTimes {
  /// In milliseconds. A typical frame leaves most of a display's frame to spare; the worst stays under a
  /// hitch that a user notices.
  static constexpr double kTypicalBudget = 4, kWorstBudget = 50;

  void Add(double milliseconds) { times.push_back(milliseconds); }
  double Typical() const;
  double Worst() const;

  std::vector<double> times;
};
