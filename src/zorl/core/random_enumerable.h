#pragma once

#include "engine/base/random.h"
#include "zorl/core/enumerable.h"

// The operators that draw by chance. Each takes a generator last, and uses the engine's unless it is given one.
//
//     const std::vector<int> picked = ZorlEnumerable::TakeRandom(numbers, 3, random);

namespace Zorl::CoreModule::ZorlEnumerable {

namespace detail {

template <class T>
T Draw(std::vector<T>& pool, ::Random& random) {
  const auto drawn = pool.begin() + random.Range(0, static_cast<int>(pool.size()));
  T element = std::move(*drawn);
  pool.erase(drawn);
  return element;
}

template <class R>
std::optional<ElementOf<R>> PickAny(R&& source, ::Random& random) {
  if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
    if (std::ranges::empty(source)) return std::nullopt;
    return random.Pick(source);
  } else {
    return PickAny(ToList(source), random);
  }
}

}  // namespace detail

/// Every walk gives a new order.
template <class R, class T = ElementOf<R>>
Sequence<T> Shuffle(R&& source, ::Random& random = ::Random::Shared()) {
  return Sequence<T>([&random, source = AsSequence(std::forward<R>(source))]() -> Cursor<T> {
    for (std::vector<T> pool = source; !pool.empty();) co_yield detail::Draw(pool, random);
  });
}

template <class R>
ElementOf<R> Random(R&& source, ::Random& random = ::Random::Shared()) {
  const auto picked = detail::PickAny(source, random);
  if (!picked) throw std::logic_error(kNoElements);
  return *picked;
}

template <class R, std::predicate<ElementOf<R>&> Predicate>
ElementOf<R> Random(R&& source, Predicate predicate, ::Random& random = ::Random::Shared()) {
  return Random(source | std::views::filter(predicate), random);
}

template <class R>
ElementOf<R> RandomOrDefault(R&& source, ::Random& random = ::Random::Shared()) {
  return detail::PickAny(source, random).value_or(ElementOf<R>{});
}

template <class R, std::predicate<ElementOf<R>&> Predicate>
ElementOf<R> RandomOrDefault(R&& source, Predicate predicate, ::Random& random = ::Random::Shared()) {
  return RandomOrDefault(source | std::views::filter(predicate), random);
}

/// `count` elements from different positions. With too few, it throws when the missing one is asked for.
template <class R, class T = ElementOf<R>>
Sequence<T> TakeRandom(R&& source, int count, ::Random& random = ::Random::Shared()) {
  return Sequence<T>([count, shuffled = Shuffle(std::forward<R>(source), random)]() -> Cursor<T> {
    CheckRange(count >= 0, "count");
    auto cursor = shuffled.begin();
    for (int taken = 0; taken < count; ++taken, ++cursor) {
      if (cursor == shuffled.end()) throw std::logic_error(kTooFewElements);
      co_yield *cursor;
    }
  });
}

template <class R, std::predicate<ElementOf<R>&> Predicate>
auto TakeRandom(R&& source, int count, Predicate predicate, ::Random& random = ::Random::Shared()) {
  return TakeRandom(AsSequence(std::forward<R>(source)) | std::views::filter(predicate), count, random);
}

/// Deals the elements into `count` groups of uneven size, none of them empty. Each walk of a group shuffles it anew.
template <class R, class T = ElementOf<R>>
std::vector<Sequence<T>> SplitRandom(R&& source, int count, ::Random& random = ::Random::Shared()) {
  CheckRange(count >= 1, "count");
  std::vector<T> pool = ToList(source);
  if (std::ssize(pool) < count) throw std::logic_error("source 中的成员数量小于 count .");

  std::vector<std::vector<T>> groups(count);
  for (auto& group : groups) group.push_back(detail::Draw(pool, random));
  while (!pool.empty()) {
    T element = detail::Draw(pool, random);
    random.Pick(groups).push_back(std::move(element));
  }
  return ToList(groups | std::views::transform([&](auto& group) { return Shuffle(std::move(group), random); }));
}

}  // namespace Zorl::CoreModule::ZorlEnumerable

namespace Zorl::UnityCoreModule {
namespace ZorlEnumerable = CoreModule::ZorlEnumerable;
}
