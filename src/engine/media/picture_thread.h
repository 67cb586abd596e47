#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/object.h"
#include "engine/media/picture.h"

/// Makes pictures on a thread of its own, one after another, so that a screen that shows many keeps its frames short.
/// Each reaches the main thread at the start of a later frame; the virtual clock waits for it, as for any work that
/// another thread does for the main one. Use it as `Service<PictureThread>()`.
class PictureThread {
 public:
  /// The picture, or an empty one and what `make` threw.
  using Done = std::function<void(Picture, const std::string& error)>;

  PictureThread();
  ~PictureThread();

  /// `make` runs on the thread, so it must use nothing but what it holds. `done` is dropped once `owner` is gone.
  void Make(std::function<Picture()> make, Done done, const Owner& owner = AppLifetime());

 private:
  struct Worker;
  std::unique_ptr<Worker> worker;
};
