#pragma once

#include <memory>
#include <utility>

#include "engine/routine/routine.h"

/// A routine that finds something: `co_await` it, then read `Result()`. The coroutine behind it takes the `Slot` by
/// value, like any parameter, and fills it in; until it has, the result is a default `T`.
///
///     RoutineOf<bool> Shelf::Fetch() {
///       const auto succeeded = std::make_shared<bool>();
///       return {Fetching(succeeded), succeeded};
///     }
template <class T>
class [[nodiscard]] RoutineOf : public Routine {
 public:
  using Slot = std::shared_ptr<T>;

  RoutineOf(Routine routine, Slot slot) : Routine(std::move(routine)), slot(std::move(slot)) {}

  const T& Result() const { return *slot; }

 private:
  Slot slot;
};
