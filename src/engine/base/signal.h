#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/guard.h"
#include "engine/base/object.h"

using Action = std::function<void()>;

/// One function to be called later, under the guard, unless its owner is gone by then. May be empty.
/// Take it as a parameter where a caller hands over a callback: `Load(url, {this, [this](Picture p) { ... }})`.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  Callback(Owner owner, std::function<void(Args...)> function)
      : owner(std::move(owner)), function(std::move(function)) {}
  template <class T, class Class, class... Params>
  Callback(T* self, void (Class::*method)(Params...))
      : Callback(self, [self, method](Args... args) { (self->*method)(args...); }) {}

  explicit operator bool() const { return owner && function; }
  const Owner& GetOwner() const { return owner; }

  void operator()(Args... args) const {
    // Called on a copy, because the function may replace or destroy this callback.
    if (*this) Guard("callback", [&, function = function] { function(args...); });
  }

 private:
  Owner owner;
  std::function<void(Args...)> function;
};

/// Names one handler of a signal, for removing it.
enum class HandlerId : unsigned { None };

/// The bookkeeping of `Signal`, which does not depend on the arguments.
class SignalBase {
 public:
  void Remove(HandlerId id);
  void RemoveAll(const Owner& owner);
  void Clear();
  bool IsEmpty() const;

 protected:
  struct Handler {
    Owner owner;
    HandlerId id;
  };

  HandlerId Append(const Owner& owner, std::shared_ptr<Handler> handler);
  void CallEach(const std::function<void(Handler&)>& call) const;

 private:
  std::vector<std::shared_ptr<Handler>> handlers;
  unsigned lastId = 0;
};

/// An event. Handlers run in the order they were added, each under the guard, and go with their owners.
/// A handler added during a call waits for the next one; a handler removed during a call is not run.
template <class... Args>
class Signal : public SignalBase {
 public:
  HandlerId Add(const Owner& owner, std::function<void(Args...)> function) {
    return Append(owner, std::make_shared<TypedHandler>(Handler{}, std::move(function)));
  }
  template <class T, class Class, class... Params>
  HandlerId Add(T* self, void (Class::*method)(Params...)) {
    return Add(self, [self, method](Args... args) { (self->*method)(args...); });
  }
  HandlerId Add(const Callback<Args...>& callback) { return Add(callback.GetOwner(), callback); }

  void Invoke(Args... args) const {
    CallEach([&](Handler& handler) { static_cast<TypedHandler&>(handler).function(args...); });
  }

 private:
  struct TypedHandler : Handler {
    std::function<void(Args...)> function;
  };
};
