#pragma once

#include <build_paths.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "tests/support/temporary_folder.h"

/// A headless engine on a virtual clock and a fresh data folder, without the app.
class EngineTest : public testing::Test {
 protected:
  EngineTest() { Restart(); }

  /// Shuts the engine down and starts it again on the same data.
  void Restart() {
    constexpr int64_t kMarch2026 = 1'772'413'200'000;
    engine.reset();
    engine.emplace(EngineOptions{
        .virtualStartTime = kMarch2026, .seed = 1, .dataFolder = data.Path(), .contentFolder = VELORIN_CONTENT_FOLDER});
  }
  void RunFrames(int count = 1) {
    while (count-- > 0) engine->Step(1.0 / framesPerSecond);
  }
  void RunSeconds(double seconds) { RunFrames(RoundToInt(seconds * framesPerSecond)); }

  /// A new object with a `T` on it.
  template <class T>
  static Ref<T> Make(const Ref<SceneObject>& parent = nullptr, std::string name = "object") {
    return SceneObject::Create(std::move(name), parent)->AddComponent<T>();
  }

  int framesPerSecond = 60;
  TemporaryFolder data;
  std::optional<Engine> engine;
};
