#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/routine/routine.h"

namespace Zorl::UnityCoreModule {

/// Names what the runner runs. A default one names nothing.
enum class Guid : uint64_t {};

/// Runs routines on a host that outlives every screen, each under an id to stop it by.
namespace CoroutineRunner {

/// Sets `guid` to a new id, which is forgotten when the routine ends.
RoutineHost::Started Start(Routine enumerator, Guid& guid);
/// Runs another routine under the id. If the id is forgotten, nothing runs and the result is empty.
RoutineHost::Started Join(Routine enumerator, Guid guid);
/// Ids that are forgotten are skipped.
void Stop(Guid guid);
void Stop(std::initializer_list<Guid> guids);

}  // namespace CoroutineRunner
}  // namespace Zorl::UnityCoreModule
