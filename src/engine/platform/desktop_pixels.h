#pragma once

#include <memory>

#include "engine/base/math.h"

class Picture;

/// Puts pixels on a window of an X desktop as they are, without drawing them. A software rasteriser would draw them
/// again into the back buffer before the desktop copied them, waking each of its threads for a spinner's few pixels.
class DesktopPixels {
 public:
  /// Null unless the window's visual takes pixels of 8 bits a channel as they are.
  static std::unique_ptr<DesktopPixels> For(void* display, unsigned long window);
  ~DesktopPixels();

  /// Puts the opaque `picture`, top row first, on the window with its top left corner at `corner`, in the window's
  /// pixels from its top left.
  void Show(const Picture& picture, glm::ivec2 corner);

 private:
  struct Native;
  explicit DesktopPixels(std::unique_ptr<Native> native);

  std::unique_ptr<Native> native;
};
