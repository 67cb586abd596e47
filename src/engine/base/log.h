#pragma once

#include <functional>
#include <string_view>

/// The engine's log. Any thread may write to it; lines go nowhere until a sink is set.
namespace EngineLog {

enum class Level { Info, Warning, Error };
using Sink = std::function<void(Level, std::string_view)>;

void SetSink(Sink sink);
void TerminalSink(Level level, std::string_view message);

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

}  // namespace EngineLog
