#include "engine/base/random.h"

#include <random>
#include <stdexcept>

#include "engine/base/service.h"

Random::Random() {
  std::random_device device;
  state = uint64_t{device()} << 32 | device();
}

Random& Random::Shared() { return Service<Random>(); }

Random::result_type Random::operator()() {
  uint64_t mixed = state += 0x9E3779B97F4A7C15;
  mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
  mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
  return mixed ^ mixed >> 31;
}

size_t Random::Index(size_t count) {
  if (count == 0) throw std::out_of_range("nothing to pick from");
  return (*this)() % count;
}

int Random::Range(int min, int max) {
  return max <= min ? min : static_cast<int>(min + static_cast<int64_t>(Index(int64_t{max} - min)));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

float Random::Value() {
  constexpr int kFloatBits = 24;
  return static_cast<float>((*this)() >> (64 - kFloatBits)) / ((1 << kFloatBits) - 1);
}
