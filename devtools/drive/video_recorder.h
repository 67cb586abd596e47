#pragma once

#include <cstdio>
#include <filesystem>

#include "engine/media/picture.h"

/// Turns frames into a small, silent MP4, through the ffmpeg program.
class VideoRecorder {
 public:
  VideoRecorder(const std::filesystem::path& file, glm::ivec2 size, int framesPerSecond);
  ~VideoRecorder();

  void AddFrame(const Picture& frame);
  /// Throws if the file could not be made.
  void Finish();

 private:
  FILE* encoder = nullptr;
};
