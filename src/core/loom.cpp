/*
 * Posts actions to the main thread's inbox, and runs others on at most eight threads whose futures
 * are kept in a list.
 */
#include "core/loom.h"

#include <chrono>
#include <future>
#include <list>

#include "engine/base/inbox.h"
#include "engine/base/service.h"
#include "engine/routine/routine.h"

namespace {

constexpr size_t kMaxThreads = 8;

struct LoomState {
  Inbox::Sender mainThread = Service<Inbox>().MakeSender(AppLifetime());
  std::mutex poolMutex;
  /// Destroying a future waits for its action, so none outlives the engine.
  std::list<std::future<void>> pool;
};

}  // namespace

void Loom::Initialize() { Service<LoomState>(); }

void Loom::QueueOnMainThread(Action action, float time) {
  const LoomState* state = ExistingService<LoomState>();
  if (!state || !action) return;
  state->mainThread.Post(time == 0 ? action : [=] { Delay(AppLifetime(), time, action); });
}

void Loom::RunAsync(Action action) {
  using namespace std::chrono_literals;
  LoomState& state = Service<LoomState>();
  // Held through the wait for a free place, so other callers queue up behind this one.
  const std::lock_guard lock(state.poolMutex);
  const auto dropFinished = [&](auto patience) {
    // Only finished futures are removed, since destroying one that still runs would block until
    // its action ends.
    state.pool.remove_if([&](const auto& task) { return task.wait_for(patience) == std::future_status::ready; });
  };
  dropFinished(0ms);
  while (state.pool.size() >= kMaxThreads) dropFinished(1ms);
  state.pool.push_back(std::async(std::launch::async, std::move(action)));
}
