#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "zorl/core/sequence.h"

/// Operators on ranges that the standard library lacks. Those that give a `Sequence` are lazy, errors included: a bad
/// count throws `std::out_of_range` with the parameter's name, an input that cannot serve a `std::logic_error`.
namespace Zorl::CoreModule::ZorlEnumerable {

constexpr const char* kNoElements = "source 中没有成员。";
constexpr const char* kTooFewElements = "source 中的成员数量不足。";

inline void CheckRange(bool isInRange, const char* parameter) {
  if (!isInRange) throw std::out_of_range(parameter);
}

// Reshaping

/// Before the element at `index`, which must exist.
template <class R, class T = ElementOf<R>>
Sequence<T> Insert(R&& source, int index, std::type_identity_t<T> insertElement) {
  return Sequence<T>([=, source = AsSequence(std::forward<R>(source))]() -> Cursor<T> {
    CheckRange(index >= 0, "index");
    int64_t position = 0;
    for (const T& element : source) {
      if (position++ == index) co_yield insertElement;
      co_yield element;
    }
    CheckRange(index < position, "index");
  });
}

/// Puts `insertElementEvaluator(previous, next)` into every gap.
template <class R, class T = ElementOf<R>, std::invocable<T, T> Evaluator>
Sequence<T> InsertEach(R&& source, Evaluator insertElementEvaluator) {
  return Sequence<T>([=, source = AsSequence(std::forward<R>(source))]() -> Cursor<T> {
    std::optional<T> previous;
    for (const T& element : source) {
      if (previous) co_yield insertElementEvaluator(*previous, element);
      co_yield previous.emplace(element);
    }
  });
}

template <class R>
auto InsertEach(R&& source, ElementOf<R> insertElement) {
  return InsertEach(std::forward<R>(source), [=](const auto&, const auto&) { return insertElement; });
}

/// The members of a range of ranges, one after another.
template <class Ranges>
auto Concat(Ranges&& sources) {
  return AsSequence(std::forward<Ranges>(sources) | std::views::join);
}

template <class First, class Second, class... More>
auto Concat(First&& first, Second&& second, More&&... more) {
  return Concat(std::vector{AsSequence(std::forward<First>(first)), AsSequence(std::forward<Second>(second)),
                            AsSequence(std::forward<More>(more))...});
}

namespace detail {

template <class T>
Sequence<T> Padded(Sequence<T> source, int totalCount, int extra, T fillElement) {
  return Sequence<T>([=]() -> Cursor<T> {
    CheckRange(totalCount >= 0, "totalCount");
    int64_t count = -extra;
    for (const T& element : source) {
      ++count;
      co_yield element;
    }
    for (; count < totalCount; ++count) co_yield fillElement;
  });
}

}  // namespace detail

/// Pads with default values up to `totalCount` elements.
template <class R>
auto Fill(R&& source, int totalCount) {
  return detail::Padded(AsSequence(std::forward<R>(source)), totalCount, 0, ElementOf<R>{});
}

/// Pads up to one element more than `totalCount`.
template <class R>
auto Fill(R&& source, int totalCount, ElementOf<R> fillElement) {
  return detail::Padded(AsSequence(std::forward<R>(source)), totalCount, 1, std::move(fillElement));
}

template <class R, class T = ElementOf<R>>
Sequence<T> Repeat(R&& source, int count) {
  return Sequence<T>([=, source = AsSequence(std::forward<R>(source))]() -> Cursor<T> {
    CheckRange(count >= 0, "count");
    if (count == 0) co_return;
    const std::vector<T> copy = source;
    for (int pass = 0; pass < count; ++pass) {
      for (const T& element : copy) co_yield element;
    }
  });
}

template <class R>
std::vector<ElementOf<R>> TakeLast(R&& source, int count) {
  const auto all = ToList(source);
  return {all.end() - std::clamp<std::ptrdiff_t>(count, 0, std::ssize(all)), all.end()};
}

template <class R>
std::vector<ElementOf<R>> SkipLast(R&& source, int count) {
  const auto all = ToList(source);
  return {all.begin(), all.end() - std::clamp<std::ptrdiff_t>(count, 0, std::ssize(all))};
}

// Grouping

/// Consecutive pieces of `count` elements; the last may be shorter.
template <class R, class Segment = std::vector<ElementOf<R>>>
Sequence<Segment> ToSegments(R&& source, int count) {
  return Sequence<Segment>([=, source = AsSequence(std::forward<R>(source))]() -> Cursor<Segment> {
    CheckRange(count >= 1, "count");
    Segment segment;
    for (const auto& element : source) {
      segment.push_back(element);
      if (std::ssize(segment) == count) co_yield std::exchange(segment, {});
    }
    if (!segment.empty()) co_yield segment;
  });
}

/// `resultSelector(count, segment)` for each piece.
template <class R, class Selector>
auto ToSegments(R&& source, int count, Selector resultSelector) {
  return AsSequence(ToSegments(std::forward<R>(source), count) |
                    std::views::transform(std::bind_front(resultSelector, count)));
}

/// Every window of `count` consecutive elements. There must be at least one.
template <class R, class Window = std::vector<ElementOf<R>>>
Sequence<Window> Each(R&& source, int count) {
  return Sequence<Window>([=, source = AsSequence(std::forward<R>(source))]() -> Cursor<Window> {
    if (count < 1) throw std::invalid_argument("count");
    Window window;
    for (const auto& element : source) {
      if (std::ssize(window) == count) window.erase(window.begin());
      window.push_back(element);
      if (std::ssize(window) == count) co_yield window;
    }
    if (std::ssize(window) < count) throw std::logic_error(kTooFewElements);
  });
}

template <class R, class Selector>
auto Each(R&& source, int count, Selector resultSelector) {
  return AsSequence(Each(std::forward<R>(source), count) | std::views::transform(resultSelector));
}

/// Rows of one element from each input, until the shortest ends.
template <class R, class... Others, class Row = std::vector<ElementOf<R>>>
Sequence<Row> Zip(R&& source, Others&&... sources) {
  using T = ElementOf<R>;
  std::vector<Sequence<T>> inputs{AsSequence(std::forward<R>(source)), AsSequence(std::forward<Others>(sources))...};
  return Sequence<Row>([inputs = std::move(inputs)]() -> Cursor<Row> {
    std::vector<Cursor<T>> cursors;
    for (const Sequence<T>& input : inputs) cursors.push_back(input.begin());
    for (;;) {
      Row row;
      for (Cursor<T>& cursor : cursors) {
        if (cursor == std::default_sentinel) co_return;
        row.push_back(*cursor);
        ++cursor;
      }
      co_yield row;
    }
  });
}

/// `resultSelector(x, y)` for every pair, with `second` turning fastest.
template <class First, class Second, class Selector>
auto Multiply(First&& first, Second&& second, Selector resultSelector) {
  const auto pairsWith = [=, second = AsSequence(std::forward<Second>(second))](const ElementOf<First>& x) {
    return second | std::views::transform(std::bind_front(resultSelector, x));
  };
  return Concat(std::forward<First>(first) | std::views::transform(pairsWith));
}

/// `count` evenly spaced values, both bounds among them.
Sequence<float> UniformSample(float from, float to, int count);
Sequence<float> UniformSample(int count);

// Searching and comparing

namespace detail {

template <class R, class Predicate>
std::optional<ElementOf<R>> Best(R& source, Predicate predicate) {
  std::optional<ElementOf<R>> best;
  for (auto&& element : source) {
    if (!best || predicate(element, *best)) best.emplace(element);
  }
  return best;
}

}  // namespace detail

/// The element that wins when `predicate(candidate, best)` says whether a later one beats the best so far.
template <class R, class Predicate>
ElementOf<R> Most(R&& source, Predicate predicate) {
  const auto best = detail::Best(source, predicate);
  if (!best) throw std::logic_error(kNoElements);
  return *best;
}

template <class R, class Predicate>
ElementOf<R> MostOrDefault(R&& source, Predicate predicate) {
  return detail::Best(source, predicate).value_or(ElementOf<R>{});
}

/// -1 when it is not there.
template <class R>
int IndexOf(R&& source, const ElementOf<R>& element) {
  int index = 0;
  for (auto&& candidate : source) {
    if (candidate == element) return index;
    ++index;
  }
  return -1;
}

template <class R>
int LastIndexOf(R&& source, const ElementOf<R>& element) {
  int index = 0, last = -1;
  for (auto&& candidate : source) {
    if (candidate == element) last = index;
    ++index;
  }
  return last;
}

/// Finds the row and the column in a range of rows; both are -1 when it is not there.
template <class Rows>
bool IndexOf(const Rows& array, const ElementOf<ElementOf<Rows>>& element, int& index0, int& index1) {
  index0 = 0;
  for (const auto& row : array) {
    index1 = IndexOf(row, element);
    if (index1 >= 0) return true;
    ++index0;
  }
  index0 = index1 = -1;
  return false;
}

/// The distinct values that only one of the two has, those of `first` first. Both are copied at the call.
template <class First, class Second, class Comparer = std::equal_to<>, class T = ElementOf<First>>
Sequence<T> SymmetricDifference(First&& first, Second&& second, Comparer comparer = {}) {
  return Sequence<T>([comparer, sides = std::array<std::vector<T>, 2>{ToList(first), ToList(second)}]() -> Cursor<T> {
    for (const int side : {0, 1}) {
      std::vector<T> excluded = sides[1 - side];
      for (const T& element : sides[side]) {
        if (std::ranges::any_of(excluded, std::bind_front(comparer, element))) continue;
        excluded.push_back(element);
        co_yield element;
      }
    }
  });
}

/// Whether both hold the same values, however often and in whatever order.
template <class First, class Second, class Comparer = std::equal_to<>>
bool SequenceEqualIgnoreOrder(First&& first, Second&& second, Comparer comparer = {}) {
  return SymmetricDifference(first, second, comparer).begin() == std::default_sentinel;
}

}  // namespace Zorl::CoreModule::ZorlEnumerable
