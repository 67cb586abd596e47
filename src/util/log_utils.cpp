#include "util/log_utils.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/service.h"
#include "engine/scene/scene_object.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"

namespace {

constexpr size_t kMostKeptCharacters = 1'048'576;

struct LogState {
  /// A line that waits for one before it, or that the writer has yet to write.
  struct Waiting {
    DateTime time;
    std::string line;
    std::function<std::string()> write;
    size_t expectedLength = 0;
    bool isKept = true;
  };

  /// A kept line that is written only when the log is read, and its place among the characters kept before it.
  struct Unwritten {
    size_t at;
    DateTime time;
    std::function<std::string()> write;
  };

  static std::string Entry(const DateTime& time, std::string_view line) {
    return Format("\n{0:yyyy-MM-dd HH:mm:ss}   {1}\n", time, line);
  }

  /// With the lock held.
  void Put(const DateTime& time, std::string_view line, bool isKept) {
    if (isDebugLog) EngineLog::Info(line);
    if (!isKept) return;
    const std::string entry = Entry(time, line);
    MakeRoom();
    kept.insert(kept.end(), entry.begin(), entry.end());
    keptCharacters += Utf::Length(entry);
  }

  /// With the lock held.
  void PutUnwritten(Waiting& line) {
    MakeRoom();
    unwritten.push_back({kept.size(), line.time, std::move(line.write)});
    keptCharacters += line.expectedLength;
  }

  void MakeRoom() {
    if (keptCharacters <= kMostKeptCharacters) return;
    kept.clear();
    unwritten.clear();
    keptCharacters = 0;
  }

  /// The writer's loop. A line stays first in `waiting` until it is put, so that no line overtakes it; the lock is let
  /// go while it is written. What waits is written before the writer stops.
  void WriteWaiting(const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "log");
    std::unique_lock lock(mutex);
    while (changed.wait(lock, stop, [this] { return !waiting.empty(); })) {
      // A deque keeps its elements in place as more are added.
      Waiting& next = waiting.front();
      // Only the console wants the line now; the kept one is written if the log is ever read.
      if (next.write && !isDebugLog) {
        PutUnwritten(next);
      } else if (next.write) {
        lock.unlock();
        std::string line;
        try {
          line = next.write();
        } catch (const std::exception& failure) {
          line = failure.what();
        }
        lock.lock();
        Put(next.time, line, next.isKept);
      } else {
        Put(next.time, next.line, next.isKept);
      }
      waiting.pop_front();
      if (waiting.empty()) changed.notify_all();
    }
  }

  std::atomic<bool> isDebugLog = false;
  std::mutex mutex;
  std::condition_variable_any changed;
  /// A string would hold up to twice as much, and never give it back.
  std::deque<char> kept;
  std::vector<Unwritten> unwritten;
  /// Those of the unwritten lines as their writers expect them.
  size_t keptCharacters = 0;
  std::deque<Waiting> waiting;
  /// Started by the first line that is written later. Last, so that it stops before what it uses goes.
  std::jthread writer;
};

}  // namespace

void LogUtils::Log(std::string_view message, bool isAppend) {
  LogState& state = Service<LogState>();
  const std::lock_guard lock(state.mutex);
  if (state.waiting.empty()) return state.Put(DateTime::Now(), message, isAppend);
  state.waiting.push_back({.time = DateTime::Now(), .line = std::string(message), .isKept = isAppend});
}

void LogUtils::LogLater(std::function<std::string()> write, size_t expectedLength) {
  LogState& state = Service<LogState>();
  {
    const std::lock_guard lock(state.mutex);
    state.waiting.push_back({.time = DateTime::Now(), .write = std::move(write), .expectedLength = expectedLength});
    if (!state.writer.joinable()) {
      state.writer = std::jthread([&state](const std::stop_token& stop) { state.WriteWaiting(stop); });
    }
  }
  state.changed.notify_all();
}

void LogUtils::LogError(std::string_view message, bool) {
  if (IsDebugLog()) Log(message, true);
}

bool LogUtils::IsDebugLog() { return Service<LogState>().isDebugLog; }
void LogUtils::SetDebugLog(bool isDebugLog) { Service<LogState>().isDebugLog = isDebugLog; }

std::string LogUtils::AllLogStr() {
  LogState& state = Service<LogState>();
  std::unique_lock lock(state.mutex);
  state.changed.wait(lock, [&] { return state.waiting.empty(); });
  const std::string kept(state.kept.begin(), state.kept.end());
  const std::vector<LogState::Unwritten> unwritten = state.unwritten;
  lock.unlock();

  // The lines that were left unwritten are written here, off the lock, each in its place.
  std::string all;
  size_t from = 0;
  for (const LogState::Unwritten& line : unwritten) {
    all.append(kept, from, line.at - from);
    from = line.at;
    std::string written;
    try {
      written = line.write();
    } catch (const std::exception& failure) {
      written = failure.what();
    }
    all += LogState::Entry(line.time, written);
  }
  return all.append(kept, from);
}

void FrameworkNecessaryUtils::Log(std::string_view message) { LogUtils::Log(message); }

std::string FrameworkNecessaryUtils::GetCurrentPlatform() { return "Android"; }

void FrameworkNecessaryUtils::AttachAndReset(const Ref<SceneObject>& object, const Ref<SceneObject>& parent,
                                             const Ref<SceneObject>& model) {
  object->SetScale(1);
  model ? object->SetOffsets(model->OffsetMin(), model->OffsetMax()) : object->FillParent();
  object->SetParent(parent);
}
