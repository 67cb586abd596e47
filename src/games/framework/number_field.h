#pragma once

#include <vector>

#include "engine/base/math.h"

class Random;

/// Numbers and sizes for circles, and places that keep them apart.
namespace Games::NumberField {

struct Cir {
  Vec2 centre;
  float r;
};

/// `count` different numbers from `minNum` to `maxNum`, both included, in ascending order. Throws if there are fewer.
std::vector<int> GetRandomArray(int count, int minNum, int maxNum, Random& random);
/// Size factors in ascending order: pairs that close in from both ends by `closeUp`, and then the range's middle.
std::vector<float> GetAllScale(int count, float smallest, float largest, float closeUp);
/// A circle for each factor of `diameter`, inside the area. Where they do not fit, they and their gaps all shrink.
std::vector<Cir> Place(const std::vector<float>& scales, float diameter, const Rect& area, Random& random);

}  // namespace Games::NumberField
