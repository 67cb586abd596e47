#pragma once

#include <functional>
#include <vector>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "engine/render/sprite.h"

/// What the other features ask of the training tools. The tools fill it in their `Install()`.
struct ToolHooks {
  static ToolHooks& Current() { return Service<ToolHooks>(); }
  /// A tool being used, by its node's name: the base of every tool's screen.
  static constexpr const char* kToolNode = "ToolNode";

  /// Before the day's first task opens: true if something of the tools' opened first, which leads on to `openTask`
  /// once the user is done with it.
  std::function<bool(Callback<> openTask)> beforeFirstTask;
  /// For the developers' launcher: the tools there are, ascending, and a way to start one without its detail screen.
  std::function<std::vector<int>()> toolIds;
  std::function<void(int toolId)> startTool;
  std::function<SpritePtr(int toolId)> toolIcon;
  /// The tool's detail screen, outside the day's plan.
  std::function<void(int toolId)> openToolDetail;
};
