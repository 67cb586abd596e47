#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "devtools/bench/bench.h"
#include "devtools/bench/watched_program.h"
#include "devtools/drive/driver.h"
#include "engine/scene/placing.h"
#include "engine/ui/layout.h"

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

/// The frame times that a user notices, and the work that the drawn frames gave the rasteriser, which a load on the
/// machine does not move: a line of times that a load swings has one of work beside it, which a regression moves.
struct FrameTimes {
  /// In milliseconds. A typical frame, one that a frame in a hundred reaches, leaves most of a display's frame to
  /// spare; the worst stays under a hitch that a user notices.
  static constexpr double kTypicalBudget = 4, kWorstBudget = 50;
  /// In a window, with the rasteriser's work: a typical frame leaves half of a 60 Hz display's frame to spare.
  static constexpr double kShownTypicalBudget = 8;
  /// A frame longer than a 60 Hz display's refresh is one that the display shows twice.
  static constexpr double kRefreshMilliseconds = 1000.0 / 60;

  void Add(double milliseconds) { times.push_back(milliseconds); }
  double Typical() const;
  double Worst() const;
  /// How many frames took longer than a refresh.
  int OverARefresh() const;
  /// In megapixels: the median frame's, of those that drew.
  double TypicalWork() const;
  /// The median drawn frame's.
  double TypicalWalk() const;
  /// The median frame's, drawn or not.
  double TypicalPlacing() const;

  std::vector<double> times;
  /// The pixels that each drawn frame's list shaded.
  std::vector<double> shaded;
  /// The objects that the painter looked into for each drawn frame.
  std::vector<double> walked;
  /// The places in the world that each frame worked out (`Placing::WorldMatricesWorkedOut`).
  std::vector<double> placed;
  /// The axes that layout arranged over all the frames.
  size_t arranged = 0;
};

/// The budgets of a line's frames: `typical` on the clock, in milliseconds; `shaded`, in megapixels, the median drawn
/// frame's work, set where a regression's extra drawing goes over it. A scrolling line has `walked` too, the objects
/// that the painter looks into a frame, which a list that looks into its rows out of sight multiplies though it shades
/// no more; and it counts its frames over a refresh, each one that the display shows twice as the list moves under the
/// finger. And it has `placed`, the objects whose place in the world a frame works out, which a list that reads its
/// rows' rectangles each frame, in sight or not, multiplies though the painter looks into no more.
struct FrameBudgets {
  double typical;
  double shaded;
  std::optional<double> walked;
  std::optional<double> placed;
  /// For a line of a screen that opens: the axes that layout arranges over all its frames, which laying out twice or
  /// making rows out of sight multiplies.
  std::optional<double> arranged;

  bool IsScrolling() const { return walked.has_value(); }
};

/// Reports `{name}_p99` and `{name}_worst`, on the clock, and beside them the lines that no load moves: `{name}_shaded`
/// and, while scrolling, `{name}_over_a_refresh`, `{name}_walked` and `{name}_placed`, and `{name}_arranged` for a
/// screen that opens.
/// Over several measurements, each in an app of its own, the typical frame and the work are their medians; the worst
/// frame and those over a refresh are of them all, since one hitch in three runs is one that a user meets.
void ReportFrames(std::string_view name, std::span<const FrameTimes> measurements, const FrameBudgets& budgets);
inline void ReportFrames(std::string_view name, const FrameTimes& times, const FrameBudgets& budgets) {
  ReportFrames(name, std::span(&times, 1), budgets);
}

/// Adds to `times` the milliseconds that `frame` returns, and the work of the list that it drew, if it drew one.
template <class Frame>
void AddFrame(FrameTimes& times, Frame&& frame);

/// Runs `change` and then a `DrawnFrame`, and adds their milliseconds to `times`, and the frame's work if it drew.
template <class Change>
void TimeFrame(Driver& driver, FrameTimes& times, Change&& change) {
  AddFrame(times, [&] { return MillisecondsOf(change) + DrawnFrame(driver); });
}
inline void TimeFrame(Driver& driver, FrameTimes& times) {
  AddFrame(times, [&] { return DrawnFrame(driver); });
}

/// The pixels that the last frame drawn shaded, from its draw list.
double ShadedPixelsOfLastFrame();
/// The objects that the painter looked into for the last frame drawn.
size_t ObjectsWalkedInLastFrame();
int64_t FramesDrawnSoFar();

template <class Frame>
void AddFrame(FrameTimes& times, Frame&& frame) {
  const int64_t drawn = FramesDrawnSoFar();
  const size_t arranged = Layout::Arrangements(), placed = Placing::WorldMatricesWorkedOut();
  times.Add(frame());
  times.arranged += Layout::Arrangements() - arranged;
  times.placed.push_back(static_cast<double>(Placing::WorldMatricesWorkedOut() - placed));
  if (FramesDrawnSoFar() == drawn) return;
  times.shaded.push_back(ShadedPixelsOfLastFrame());
  times.walked.push_back(static_cast<double>(ObjectsWalkedInLastFrame()));
}
