/*
 * Makes the parts of a field of numbered circles: distinct numbers, a spread of sizes, and places
 * without overlap. The sizes come out ascending, and Place depends on that order to put the
 * largest down first. All chance is drawn from the Random passed in.
 */
#include "games/framework/number_field.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/base/random.h"

namespace Games::NumberField {
namespace {

constexpr int kTries = 200;
constexpr float kGap = 50, kShrink = 0.97f;

std::optional<Cir> FindPlace(float r, float gap, const std::vector<Cir>& placed, const Rect& area, Random& random) {
  // Centres are drawn from the area less one radius on each side, which keeps the whole circle
  // inside. If the circle is too big for that, there is no place to try.
  const Rect centres = area.Expanded(-r);
  if (centres.IsEmpty()) return {};
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const Vec2 centre = centres.Min() + centres.Size() * Vec2{random.Value(), random.Value()};
    // Radii of 20 and 30 with a gap of 50 need centres more than 100 apart.
    const auto isClear = [&](const Cir& other) { return glm::distance(centre, other.centre) > other.r + r + gap; };
    if (std::ranges::all_of(placed, isClear)) return Cir{centre, r};
  }
  return {};
}

}  // namespace

std::vector<int> GetRandomArray(int count, int minNum, int maxNum, Random& random) {
  if (count > maxNum - minNum + 1) throw std::out_of_range("the range has too few numbers");
  // Floyd's sampling: one draw a number, however full the range is.
  std::set<int> numbers;
  for (int top = maxNum - count + 1; top <= maxNum; ++top) {
    // If the drawn number is taken, top goes in instead, which cannot be there yet because earlier
    // passes stayed below it. For 3 numbers from 1 to 5, the draws 2, 2, 4 give 2, then 4, then 5.
    if (!numbers.insert(random.Range(minNum, top + 1)).second) numbers.insert(top);
  }
  return {numbers.begin(), numbers.end()};
}

std::vector<float> GetAllScale(int count, float smallest, float largest, float closeUp) {
  const float middle = (smallest + largest) / 2;
  std::vector<float> scales;
  for (int index = 0; index < count; ++index) {
    const int pair = index / 2;
    // From 0.6 to 1.4 with a closeUp of 0.2, five scales are made as 1.4, 0.6, 1.2, 0.8 and 1. The
    // floor of 0 stops later pairs from crossing over, so any further ones are 1 as well.
    const float reach = std::max(largest - middle - pair * closeUp, 0.f);
    scales.push_back(index % 2 == 0 ? middle + reach : middle - reach);
  }
  std::ranges::sort(scales);
  return scales;
}

std::vector<Cir> Place(const std::vector<float>& scales, float diameter, const Rect& area, Random& random) {
  // Without this check the loop below would never end, as no amount of shrinking fits a circle
  // into an empty area.
  if (area.IsEmpty()) throw std::invalid_argument("there is no room for circles");
  // The last are the largest, and go first: small ones still find room between them.
  std::vector<Cir> placed;
  float zoom = 1;
  while (placed.size() < scales.size()) {
    const float r = zoom * diameter * scales[scales.size() - 1 - placed.size()] / 2;
    if (const std::optional<Cir> found = FindPlace(r, zoom * kGap, placed, area, random)) {
      placed.push_back(*found);
    } else {
      zoom *= kShrink;
      // Centres stay put while radii and gap shrink by the same factor, so circles already placed
      // remain far enough apart. The same circle is then tried again at the smaller size.
      for (Cir& circle : placed) circle.r *= kShrink;
    }
  }
  // Back to the order of the scales, so that circle i belongs to scales[i].
  std::ranges::reverse(placed);
  return placed;
}

}  // namespace Games::NumberField
