#pragma once

#include <functional>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "engine/base/service.h"

namespace Zorl::CoreModule {

/// Keeps idle things for reuse. It does not track what it has handed out, and destroys nothing in the scene.
template <class T>
class ObjectPool {
 public:
  using Hook = std::function<void(T&)>;

  explicit ObjectPool(std::function<T()> instanceCreator, Hook onGet = {}, Hook onRelease = {})
      : instanceCreator(std::move(instanceCreator)), onGet(std::move(onGet)), onRelease(std::move(onRelease)) {
    if (!this->instanceCreator) throw std::invalid_argument("instanceCreator");
  }

  /// The one given back last, or a new one.
  T Get() {
    T element = idle.empty() ? instanceCreator() : Pop();
    if (onGet) onGet(element);
    return element;
  }
  void Release(T element) {
    if (onRelease) onRelease(element);
    idle.push_back(std::move(element));
  }
  template <std::ranges::range Elements>
    requires std::convertible_to<std::ranges::range_reference_t<Elements>, T>
  void Release(Elements&& elements) {
    for (auto&& element : elements) Release(element);
  }
  void Clear() { idle.clear(); }

  /// The idle ones, the latest first.
  auto begin() const { return idle.rbegin(); }
  auto end() const { return idle.rend(); }

 private:
  T Pop() {
    T element = std::move(idle.back());
    idle.pop_back();
    return element;
  }

  std::vector<T> idle;
  std::function<T()> instanceCreator;
  Hook onGet, onRelease;
};

/// Empty scratch lists that keep the room they have grown.
template <class T>
class ListPool {
 public:
  static std::vector<T> Get() { return Service<ListPool>().pool.Get(); }
  static void Release(std::vector<T>&& list) { Service<ListPool>().pool.Release(std::move(list)); }
  static void Clear() { Service<ListPool>().pool.Clear(); }

 private:
  ObjectPool<std::vector<T>> pool{[] { return std::vector<T>(); }, nullptr, [](auto& list) { list.clear(); }};
};

}  // namespace Zorl::CoreModule
