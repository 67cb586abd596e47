#pragma once

#include <vector>

class Driver;

/// Runs one frame of the app and draws it, as for a window: the milliseconds that the processor took.
double DrawnFrame(Driver& driver);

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
