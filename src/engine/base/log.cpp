/*
 * Funnels each line through Write, which calls the one current sink under a mutex, so lines from
 * several threads do not mix.
 */
#include "engine/base/log.h"

#include <fmt/format.h>

#include <mutex>

namespace EngineLog {
namespace {

std::mutex mutex;
Sink currentSink;

void Write(Level level, std::string_view message) {
  const std::lock_guard lock(mutex);
  // The sink runs under the lock, which is not recursive, so it must not log or call SetSink.
  if (currentSink) currentSink(level, message);
}

}  // namespace

void SetSink(Sink sink) {
  const std::lock_guard lock(mutex);
  currentSink = std::move(sink);
}

void TerminalSink(Level level, std::string_view message) {
  constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};
  fmt::print(stderr, "{}{}\n", kPrefixes[static_cast<int>(level)], message);
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

}  // namespace EngineLog
