#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

namespace Zorl::CoreModule {

/// One walk through a `Sequence`: a coroutine that yields the elements, and the iterator over them.
template <class T>
class Cursor {
 public:
  struct promise_type {
    Cursor get_return_object() { return Cursor(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(T element) {
      current.emplace(std::move(element));
      return {};
    }
    void return_void() {}
    void unhandled_exception() { throw; }

    std::optional<T> current;
    /// The closure that the coroutine belongs to.
    std::shared_ptr<void> recipe;
    bool isDue = true;
  };

  using value_type = T;
  using difference_type = std::ptrdiff_t;

  Cursor() = default;
  Cursor(Cursor&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
  Cursor& operator=(Cursor other) noexcept {
    std::swap(frame, other.frame);
    return *this;
  }
  ~Cursor() {
    if (frame) frame.destroy();
  }

  T& operator*() const { return *Reach().current; }
  Cursor& operator++() {
    Reach().isDue = true;
    return *this;
  }
  void operator++(int) { ++*this; }
  bool operator==(std::default_sentinel_t) const { return Reach(), frame.done(); }

  Cursor Keeping(std::shared_ptr<void> recipe) && {
    frame.promise().recipe = std::move(recipe);
    return std::move(*this);
  }

 private:
  using Handle = std::coroutine_handle<promise_type>;

  explicit Cursor(Handle frame) : frame(frame) {}

  /// An element is made only when it is looked at, so `views::take` never asks for one too many.
  promise_type& Reach() const {
    if (std::exchange(frame.promise().isDue, false)) frame.resume();
    return frame.promise();
  }

  Handle frame;
};

/// A lazy range that can be walked any number of times. Each walk starts afresh, checks its arguments and reads its
/// inputs anew. As with the standard views, a named input is referred to and a temporary one is kept.
template <class T>
class Sequence : public std::ranges::view_base {
 public:
  /// `recipe` is a coroutine lambda that returns a `Cursor<T>`. It may capture: every cursor keeps it alive.
  template <std::invocable Recipe>
  explicit Sequence(Recipe recipe)
      : recipe(std::make_shared<Recipe>(std::move(recipe))),
        start([](void* closure) { return (*static_cast<Recipe*>(closure))(); }) {}

  Cursor<T> begin() const { return start(recipe.get()).Keeping(recipe); }
  std::default_sentinel_t end() const { return {}; }

  std::vector<T> ToList() const {
    std::vector<T> list;
    for (T& element : *this) list.push_back(std::move(element));
    return list;
  }
  operator std::vector<T>() const { return ToList(); }

 private:
  std::shared_ptr<void> recipe;
  Cursor<T> (*start)(void*);
};

template <std::ranges::range Range>
using ElementOf = std::ranges::range_value_t<Range>;

/// Any range as a `Sequence`.
template <std::ranges::viewable_range Range>
Sequence<ElementOf<Range>> AsSequence(Range&& range) {
  using T = ElementOf<Range>;
  return Sequence<T>([view = std::views::all(std::forward<Range>(range))]() mutable -> Cursor<T> {
    for (auto&& element : view) co_yield element;
  });
}

template <std::ranges::range Range>
std::vector<ElementOf<Range>> ToList(Range&& range) {
  std::vector<ElementOf<Range>> list;
  for (auto&& element : range) list.push_back(element);
  return list;
}

}  // namespace Zorl::CoreModule
