/*
 * Writes messages to the engine's log while debug logging is on and, for those to be appended,
 * keeps them with the time in a bounded buffer that can be read back as one string. The switch is
 * atomic and read without the lock; the buffer and its count are touched under the mutex alone, so
 * threads may log at the same time.
 */
#include "core/log_utils.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/service.h"
#include "engine/scene/scene_object.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"

namespace {

constexpr size_t kMostKeptCharacters = 1'048'576;

struct LogState {
  std::atomic<bool> isDebugLog = false;
  std::mutex mutex;
  /// A string would hold up to twice as much, and never give it back.
  std::deque<char> kept;
  size_t keptCharacters = 0;
};

}  // namespace

void LogUtils::Log(std::string_view message, bool isAppend) {
  if (IsDebugLog()) EngineLog::Info(message);
  if (!isAppend) return;

  const std::string entry = Format("\n{0:yyyy-MM-dd HH:mm:ss}   {1}\n", DateTime::Now(), message);
  LogState& state = Service<LogState>();
  const std::lock_guard lock(state.mutex);
  // The test comes before the insert, so the buffer may pass the limit by one entry; the next one
  // then clears everything, not just the oldest. At exactly 1,048,576 characters nothing is
  // cleared yet.
  if (state.keptCharacters > kMostKeptCharacters) {
    state.kept.clear();
    state.keptCharacters = 0;
  }
  state.kept.insert(state.kept.end(), entry.begin(), entry.end());
  state.keptCharacters += Utf::Length(entry);
}

void LogUtils::LogError(std::string_view message, bool) {
  // With debug logging off, an error is neither printed nor kept.
  if (IsDebugLog()) Log(message, true);
}

bool LogUtils::IsDebugLog() { return Service<LogState>().isDebugLog; }
void LogUtils::SetDebugLog(bool isDebugLog) { Service<LogState>().isDebugLog = isDebugLog; }

std::string LogUtils::AllLogStr() {
  const std::lock_guard lock(Service<LogState>().mutex);
  const auto& kept = Service<LogState>().kept;
  return {kept.begin(), kept.end()};
}

void FrameworkNecessaryUtils::Log(std::string_view message) { LogUtils::Log(message); }

std::string FrameworkNecessaryUtils::GetCurrentPlatform() { return "Android"; }

void FrameworkNecessaryUtils::AttachAndReset(const Ref<SceneObject>& object, const Ref<SceneObject>& parent,
                                             const Ref<SceneObject>& model) {
  object->SetScale(1);
  model ? object->SetOffsets(model->OffsetMin(), model->OffsetMax()) : object->FillParent();
  object->SetParent(parent);
}
