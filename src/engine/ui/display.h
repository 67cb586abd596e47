#pragma once

#include <cstdint>

/// Keeps the window showing the scene. Use it as `Service<Display>()`.
class Display {
 public:
  /// Whether the scene has changed since it was last drawn.
  bool IsStale() const;
  /// Draws the scene into the renderer's frame, unless that is up to date. True if it drew. A frame may leave pictures
  /// that are still to be loaded for the next ones, unless it `isWhole`.
  bool DrawIfStale(bool isWhole = false);
  /// Ends a frame: shows the scene on the window if there is one and it shows something older.
  void Present();
  /// How many times the scene has been rasterised.
  int64_t FramesDrawn() const { return framesDrawn; }

 private:
  uint64_t drawnRevision = UINT64_MAX;
  int64_t framesDrawn = 0, frameShown = 0;
};
