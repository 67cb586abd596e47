#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/object.h"

class SceneObject;

/// The app's log. Lines reach the engine's log only while the debug switch is on. Any thread may write.
namespace LogUtils {

/// With `isAppend` the line is also kept, with its time, in a bounded buffer.
void Log(std::string_view message, bool isAppend = false);
/// Keeps a line that is slow to write, as `Log(line, true)` would, in its turn among those kept and with the time of
/// this call. It is written only if it is needed: by the log's own thread while the debug switch is on, else by
/// whoever reads the log. `write` must use nothing but what it holds, and the buffer counts the line as
/// `expectedLength` characters until then.
void LogLater(std::function<std::string()> write, size_t expectedLength = 0);
void LogError(std::string_view message, bool containStackTrace = false);

bool IsDebugLog();
void SetDebugLog(bool isDebugLog);
/// The lines kept so far, those still being written included.
std::string AllLogStr();

}  // namespace LogUtils

namespace FrameworkNecessaryUtils {

void Log(std::string_view message);
/// The platform's word in bundle folders.
std::string GetCurrentPlatform();
/// Puts a new screen under `parent`, filling it, or placed like `model`.
void AttachAndReset(const Ref<SceneObject>& object, const Ref<SceneObject>& parent, const Ref<SceneObject>& model = {});

}  // namespace FrameworkNecessaryUtils
