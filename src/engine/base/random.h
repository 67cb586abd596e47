#pragma once

#include <cstdint>
#include <limits>
#include <ranges>
#include <string_view>
#include <utility>

/// A small generator (SplitMix64) that gives the same numbers for the same seed everywhere. Not for secrets.
/// Rules and board generators take one as a parameter; screens pass `Random::Shared()`.
class Random {
 public:
  using result_type = uint64_t;

  /// Seeded by the operating system.
  Random();
  explicit Random(uint64_t seed) : state(seed) {}

  /// The engine's generator, which the driver seeds.
  static Random& Shared();
  /// A generator of its own for `purpose`, so that what is drawn from it moves no other: what a screen only decorates
  /// with leaves a game's draws as they were. Seeded from the engine's seed, or the system's, and the purpose's name.
  static Random& Stream(std::string_view purpose);
  /// Seeds the engine's generator and every stream.
  static void Seed(uint64_t seed);

  /// Uniform in [min, max); `min` when the range is empty.
  int Range(int min, int max);
  /// Uniform in [min, max].
  float Range(float min, float max);
  /// Uniform in [0, 1].
  float Value();
  bool Chance(float probability) { return Value() < probability; }

  /// Throws when there is nothing to pick from.
  template <class Items>
  decltype(auto) Pick(Items& items) {
    return std::ranges::begin(items)[Index(std::ranges::size(items))];
  }
  template <class Items>
  void Shuffle(Items& items) {
    const auto first = std::ranges::begin(items);
    for (size_t left = std::ranges::size(items); left > 1; --left)
      std::iter_swap(first + left - 1, first + Index(left));
  }

  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
  result_type operator()();

 private:
  size_t Index(size_t count);

  uint64_t state;
};
