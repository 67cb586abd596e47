/*
 * Keeps routines in lists under ids, on one shared host. Every call goes through `Container`,
 * which first drops the ids whose first routine has ended, so joining or stopping a finished id
 * does nothing.
 */
#include "zorl/engine/coroutine_runner.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "engine/base/service.h"

namespace Zorl::UnityCoreModule::CoroutineRunner {
namespace {

struct CoroutineContainer : RoutineHost {
  /// The first of each list was started under the id, and the others joined it.
  std::map<Guid, std::vector<Routine>> routines;
  // Raised before use, so the first id is 1 and 0 stays free for the default `Guid`.
  uint64_t lastId = 0;
};

CoroutineContainer& Container() {
  auto& container = Service<CoroutineContainer>();
  // `front` is valid because `Start` creates each list with one routine in it. Joined routines do
  // not prolong the id.
  std::erase_if(container.routines, [](const auto& entry) { return !entry.second.front().IsRunning(); });
  return container;
}

}  // namespace

RoutineHost::Started Start(Routine enumerator, Guid& guid) {
  if (!enumerator) throw std::invalid_argument("enumerator");
  auto& container = Container();
  guid = Guid{++container.lastId};
  container.routines[guid] = {enumerator};
  return container.StartRoutine(enumerator);
}

RoutineHost::Started Join(Routine enumerator, Guid guid) {
  auto& container = Container();
  if (!container.routines.contains(guid)) return {};
  container.routines[guid].push_back(enumerator);
  return container.StartRoutine(enumerator);
}

void Stop(Guid guid) {
  // Taking the entry out first keeps the loop's list intact even if stopping a routine leads back
  // here.
  if (const auto entry = Container().routines.extract(guid)) {
    for (const Routine& routine : entry.mapped()) routine.Stop();
  }
}

void Stop(std::initializer_list<Guid> guids) {
  for (const Guid guid : guids) Stop(guid);
}

}  // namespace Zorl::UnityCoreModule::CoroutineRunner
