/*
 * Draws numbers by stepping a 64-bit state and scrambling it, and derives ranges and fractions
 * from that. The shared generator, the streams and their seed live in services, so ResetServices
 * drops them all.
 */
#include "engine/base/random.h"

#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/base/service.h"

Random::Random() {
  std::random_device device;
  state = uint64_t{device()} << 32 | device();
}

namespace {

struct Streams {
  std::optional<uint64_t> seed;
  std::map<std::string, Random, std::less<>> byPurpose;
};

/// FNV-1a, the same on every machine.
uint64_t HashOf(std::string_view text) {
  uint64_t hash = 0xCBF29CE484222325;
  for (const char letter : text) hash = (hash ^ static_cast<unsigned char>(letter)) * 0x100000001B3;
  return hash;
}

}  // namespace

Random& Random::Shared() { return Service<Random>(); }

Random& Random::Stream(std::string_view purpose) {
  Streams& streams = Service<Streams>();
  if (const auto found = streams.byPurpose.find(purpose); found != streams.byPurpose.end()) return found->second;
  // With a seed, a stream depends only on that and its name, not on which stream was asked for
  // first.
  const Random stream = streams.seed ? Random(*streams.seed ^ HashOf(purpose)) : Random();
  return streams.byPurpose.emplace(std::string(purpose), stream).first->second;
}

void Random::Seed(uint64_t seed) {
  Shared() = Random(seed);
  Streams& streams = Service<Streams>();
  streams.seed = seed;
  // This destroys the generators, so a reference from Stream must not be used after Seed.
  streams.byPurpose.clear();
}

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
  // The span is taken in 64 bits: from -2000000000 to 2000000000 it is 4000000000, too much for an
  // int.
  return max <= min ? min : static_cast<int>(min + static_cast<int64_t>(Index(int64_t{max} - min)));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

float Random::Value() {
  constexpr int kFloatBits = 24;
  // Dividing by the largest 24-bit value lets 1 itself come up.
  return static_cast<float>((*this)() >> (64 - kFloatBits)) / ((1 << kFloatBits) - 1);
}
