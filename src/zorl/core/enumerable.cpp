/*
 * Yields evenly spaced floats one at a time, checking the arguments when the walk begins.
 */
#include "zorl/core/enumerable.h"

#include <cmath>

namespace Zorl::CoreModule::ZorlEnumerable {

Sequence<float> UniformSample(float from, float to, int count) {
  return Sequence<float>([=]() -> Cursor<float> {
    CheckRange(std::isfinite(from), "from");
    CheckRange(std::isfinite(to), "to");
    CheckRange(count > 1, "count");
    const double step = (static_cast<double>(to) - from) / (count - 1);
    for (int i = 0; i < count - 1; ++i) co_yield static_cast<float>(from + step * i);
    // Yields the bound itself, free of rounding. From 0 to 1 with count 5, the loop gives 0, 0.25,
    // 0.5 and 0.75.
    co_yield to;
  });
}

Sequence<float> UniformSample(int count) { return UniformSample(0, 1, count); }

}  // namespace Zorl::CoreModule::ZorlEnumerable
