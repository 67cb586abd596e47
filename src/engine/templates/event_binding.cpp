/*
 * Connects the source's signal to the target's method, both looked up by name when they are
 * needed.
 */
#include "engine/templates/event_binding.h"

REFLECT(EventBinding, Component, source, target, signal, method, arguments)

void EventBinding::OnCreate() {
  source->GetType().FindMember(signal)->connect(*source, this, [this](std::span<const Value> given) { Call(given); });
}

void EventBinding::Call(std::span<const Value> signalArguments) const {
  if (!target) return;
  const MemberInfo& member = *target->GetType().FindMember(method);
  // The smaller count wins: a method with 0 parameters can answer a signal that carries 2 values
  // and gets none.
  const size_t taken = std::min<size_t>(member.parameterCount, signalArguments.size());
  member.call(*target, arguments ? *arguments : signalArguments.first(taken));
}
