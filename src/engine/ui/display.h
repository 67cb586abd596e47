#pragma once

#include <cstdint>

#include "engine/media/picture.h"

/// Keeps the window showing the scene. Use it as `Service<Display>()`.
class Display {
 public:
  /// Some twenty pictures load in under 10 ms here; a slower device waits no longer than this, which goes unnoticed.
  static constexpr double kLongestPictureWait = 0.1;

  /// Whether the scene has changed since it was last drawn.
  bool IsStale() const;
  /// Draws the scene into the renderer's frame, unless that is up to date. True if it drew. A frame may leave pictures
  /// that are still to be loaded for the next ones, unless it `isWhole`.
  bool DrawIfStale(bool isWhole = false);
  /// Draws the app whole into a picture of its own, at the pixel scale of the moment, without what the device draws
  /// over it, and leaves the frame and the window as they were. Changing the scale for it marks the scene changed, so
  /// the next frame draws it again.
  Picture DrawApart();
  /// Ends a frame: shows the scene on the window if there is one and it shows something older.
  void Present();
  /// Keeps the picture shown for up to `seconds` while pictures in sight are still loading, as a screen that opens
  /// over another does: it then comes whole, rather than first without its pictures and with them one refresh later.
  /// The first frame of all waits for none, as the window has nothing to keep.
  void AwaitPictures(double seconds = kLongestPictureWait);
  /// In a frame that leaves its picture to a later one: starts loading the pictures in sight of a screen that opens,
  /// which its first frame waits for.
  void Foresee();
  /// Does what drawing put off until the app rests.
  void Rest();
  /// How many times the scene has been rasterised.
  int64_t FramesDrawn() const { return framesDrawn; }

 private:
  /// Whether the next frame shows all that is in sight, its texts at least: the first of all, and that of a screen
  /// that opens, which waits for its pictures.
  bool ComesWhole() const { return framesDrawn == 0 || picturesAwaitedUntil > 0; }
  uint64_t drawnRevision = UINT64_MAX;
  /// Until when, in real time, a frame waits for its pictures.
  double picturesAwaitedUntil = 0;
  int64_t framesDrawn = 0, frameShown = 0;
};
