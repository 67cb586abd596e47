#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/random.h"
#include "util/math_helper.h"

/// Weighted choices. `weightOf` gives an element's weight; one of 0 or less is chosen only if all are.
namespace RandomUtils {

/// Both bounds included, in either order.
inline int random(int min, int max) { return Random::Shared().Range(std::min(min, max), std::max(min, max) + 1); }

template <class T, class Weigh>
T randomByWeight(const std::vector<T>& list, Weigh weightOf) {
  double left = 0;
  for (const T& element : list) left += std::max<double>(weightOf(element), 0);
  left *= MathHelper::NextDouble();
  for (const T& element : list) {
    if (weightOf(element) > 0 && (left -= weightOf(element)) <= 0) return element;
  }
  return Random::Shared().Pick(list);
}

/// Without replacement; nothing if the list is too short. `uniqueValue` tells which element has been drawn.
template <class T, class Weigh, class Identify>
std::vector<T> randomByWeight(std::vector<T> list, int count, Weigh weightOf, Identify uniqueValue) {
  std::vector<T> chosen;
  if (std::ssize(list) < count) return chosen;
  while (std::ssize(chosen) < count) {
    list.erase(std::ranges::find(list, uniqueValue(chosen.emplace_back(randomByWeight(list, weightOf))), uniqueValue));
  }
  return chosen;
}

/// With replacement; nothing if the list is too short.
template <class T, class Weigh>
std::vector<T> randomByWeightNew(const std::vector<T>& list, int count, Weigh weightOf) {
  std::vector<T> chosen;
  while (std::ssize(list) >= count && std::ssize(chosen) < count) chosen.push_back(randomByWeight(list, weightOf));
  return chosen;
}

}  // namespace RandomUtils
