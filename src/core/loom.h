#pragma once

#include "engine/base/signal.h"

/// Hands work from any thread to the main one.
namespace Loom {

/// Call on the main thread before any other thread queues; until then queueing does nothing.
void Initialize();
/// Runs `action` in the next frame, or `time` seconds later. A failing action does not affect the others.
void QueueOnMainThread(Action action, float time = 0);
/// Runs `action` on a pool thread and drops its errors. Blocks while eight are running.
void RunAsync(Action action);

}  // namespace Loom
