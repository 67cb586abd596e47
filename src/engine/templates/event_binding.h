#pragma once

#include "engine/scene/component.h"

/// Calls a method when a signal fires: what `on-click="Add(1)"` leaves on an object. Being a component, it is cloned.
class EventBinding : public Component {
 public:
  OptionalRef<Object> source, target;
  std::string signal, method;
  /// Without them, the method gets as many of the signal's own as it takes.
  std::optional<std::vector<Value>> arguments;

 private:
  void OnCreate() override;
  void Call(std::span<const Value> signalArguments) const;

  REFLECTED(EventBinding)
};
