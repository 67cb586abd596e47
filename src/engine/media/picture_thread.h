#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/object.h"
#include "engine/media/picture.h"

/// Makes pictures on threads of its own, a few side by side, so that a screen that shows many keeps its frames short
/// and has them all the sooner. Each reaches the main thread at the start of a later frame; the virtual clock waits for
/// it, as for any work that another thread does for the main one. Use it as `Service<PictureThread>()`.
class PictureThread {
 public:
  /// How many pictures are made at once. Those asked for beyond that wait their turn, first asked first made.
  static constexpr int kSideBySide = 4;

  /// The picture, or an empty one and what `make` threw.
  using Done = std::function<void(Picture, const std::string& error)>;

  PictureThread();
  ~PictureThread();

  /// `make` runs on one of the threads, so it must use nothing but what it holds. `done` is dropped once `owner` is
  /// gone.
  void Make(std::function<Picture()> make, Done done, const Owner& owner = AppLifetime());

 private:
  struct Workers;
  std::unique_ptr<Workers> workers;
};
