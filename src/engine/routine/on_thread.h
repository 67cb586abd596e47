#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/base/inbox.h"
#include "engine/base/service.h"

/// Work that takes longer than many frames, done on a thread of its own while the frames go on; a routine awaits
/// its result, which reaches the main thread at the start of a frame. The thread counts as work in flight, which a
/// virtual clock waits for. The work must not throw; a result whose owner is gone is dropped.
///
///     const OnThread<int> counted(this, [path] { return CountCharacters(path); });
///     co_await counted;
template <class Result>
class OnThread {
 public:
  OnThread(const Owner& owner, std::function<Result()> work) : result(std::make_shared<std::optional<Result>>()) {
    std::thread([work = std::move(work), result = result, mainThread = Service<Inbox>().BeginWork(owner)] {
      auto made = std::make_shared<Result>(work());
      mainThread.Post([result, made] { *result = std::move(*made); });
    }).detach();
  }

  bool IsOver() const { return result->has_value(); }
  /// Once it is over.
  const Result& Get() const { return **result; }

 private:
  std::shared_ptr<std::optional<Result>> result;
};
