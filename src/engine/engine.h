#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/base/math.h"

struct EngineOptions {
  /// In real pixels.
  glm::ivec2 windowSize{540, 960};
  std::string windowTitle;
  /// No window and no sound card: pictures are drawn only when asked for, and sound goes to memory.
  bool isHeadless = true;
  /// The wall clock's start, in milliseconds since 1970. With it, the wall clock moves only with the frames.
  std::optional<int64_t> virtualStartTime;
  std::optional<uint64_t> seed;
  /// Where the app keeps what it writes, and where the packed content is.
  std::filesystem::path dataFolder, contentFolder;
  /// Where what can be made again is kept for later launches: the graphics driver's programs. Empty keeps nothing.
  std::filesystem::path cacheFolder;
};

/// One run of the engine. There is one at a time; destroying it destroys the scene and every service.
class Engine {
 public:
  /// Throws `DisplayError` if it needs a window and cannot have one.
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one frame that is `seconds` of real time long.
  void Step(double seconds);
  /// Runs frames in real time, at the display's rate, until `Quit`, or for so many seconds.
  void Run(double seconds = std::numeric_limits<double>::infinity());

  static const EngineOptions& Options();
  /// Asks whoever runs the frames to stop after this one.
  static void Quit();
  static bool IsQuitting();
};
