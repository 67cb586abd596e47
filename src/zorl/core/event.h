#pragma once

#include <any>
#include <functional>
#include <typeinfo>
#include <utility>

#include "engine/base/object.h"

namespace Zorl::CoreModule {

/// An event's number, given as an integer or an enumerator.
struct EventId {
  EventId(int number) : number(number) {}
  template <class Enum>
    requires std::is_enum_v<Enum>
  EventId(Enum enumerator) : number(static_cast<int>(enumerator)) {}

  int number;
};

/// The app-wide table of numbered events. All handlers of one event take the same parameters, by value or by const
/// reference, and `Invoke` must pass exactly those types; a mismatch throws. A handler goes with its owner.
///
///     Event::Subscribe(id, this, &MePanel::OnUserChanged);
///     Event::Subscribe(id, this, [this](bool hasFocus) { ... });
///     Event::Invoke(id, true);
class Event {
 public:
  template <class T, class Class, class... Params>
  static void Subscribe(EventId id, T* self, void (Class::*method)(Params...)) {
    if (method) Add(id, self, method, std::function([self, method](Params... args) { (self->*method)(args...); }));
  }
  template <class Function>
    requires(!std::is_member_pointer_v<Function>)
  static void Subscribe(EventId id, const Owner& owner, Function handler) {
    Add(id, owner, {}, std::function(std::move(handler)));
  }

  /// Removes the latest subscription of this method on this object.
  template <class T, class Class, class... Params>
  static void Unsubscribe(EventId id, T* self, void (Class::*method)(Params...)) {
    RemoveLast(id, self, [method](const std::any& identity) {
      const auto* subscribed = std::any_cast<decltype(method)>(&identity);
      return subscribed && *subscribed == method;
    });
  }
  /// Removes all of the owner's handlers of this event.
  static void Unsubscribe(EventId id, const Owner& owner);

  /// Calls the handlers that are subscribed now, in order. One that throws ends the call, and its error comes out
  /// nested in a `std::runtime_error`.
  template <class... Args>
  static void Invoke(EventId id, const Args&... args) {
    const void* const addresses[] = {std::addressof(args)..., nullptr};
    Call(id, typeid(void(Args...)), addresses);
  }

  static void Clear();

 private:
  struct Table;
  using Addresses = const void* const*;

  struct Handler {
    Owner owner;
    std::any identity;
    const std::type_info* signature;
    std::function<void(Addresses)> call;
  };

  template <class Result, class... Params>
  static void Add(EventId id, const Owner& owner, std::any identity, std::function<Result(Params...)> function) {
    if (!function) return;
    Append(id, {owner, std::move(identity), &typeid(void(std::decay_t<Params>...)), [function](Addresses addresses) {
                  [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
                    function(*static_cast<const std::decay_t<Params>*>(addresses[kIndex])...);
                  }(std::index_sequence_for<Params...>());
                }});
  }

  static void Append(EventId id, Handler handler);
  static void RemoveLast(EventId id, const Owner& owner, const std::function<bool(const std::any&)>& isWanted);
  static void Call(EventId id, const std::type_info& signature, Addresses addresses);
};

}  // namespace Zorl::CoreModule
