#pragma once

/// Loads the hot-fix module (docs/hot-fix.md).
namespace ILRuntimeUtils {

/// At start-up, and again after the bundles are updated. Without the hot-fix bundle nothing changes; a module that is
/// unsigned, altered or broken leaves the app on its own code.
void LoadHotFixWithInit();

}  // namespace ILRuntimeUtils
