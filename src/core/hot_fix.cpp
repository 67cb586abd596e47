/*
 * Registers the reflected hot-fix base types and answers each hot-fix lookup with nothing: a null
 * value or an empty routine.
 */
#include "core/hot_fix.h"

REFLECT(HotFixBaseInheritMono, Component)
REFLECT(HotFixBase, Object)

namespace HotFix {

// TODO(ILRuntimeUtils): ask the loaded module.
const Value* TryHotFix(const Object*, const char*, Arguments) { return nullptr; }
const Value* TryStaticHotFix(const char*, const char*, Arguments) { return nullptr; }
Routine TryRoutineHotFix(const Object*, const char*, Arguments) { return {}; }

}  // namespace HotFix
