#pragma once

#include "engine/base/signal.h"
#include "engine/reflect/value_traits.h"

/// Lists, in a class's source file, the fields, methods and signals that templates, cloning and scripts can reach:
///
///     REFLECT(CounterNode, Node, countText, star, Add)
///
/// A `Ref` field listed here must be bound by the template, unless it is an `OptionalRef`. A clone gets the listed
/// fields of its original and no others. No overloaded method can be listed. In a namespace, write it outside, with
/// the qualified name.
#define REFLECT(Class, BaseClass, ...) REFLECT_WITH(Class, BaseClass, (), __VA_ARGS__)
/// Likewise, with hand-made `MemberInfo`s in the parentheses of `extras`, each followed by a comma.
#define REFLECT_WITH(Class, BaseClass, extras, ...)                                                  \
  const TypeInfo& Class::StaticType() {                                                              \
    using Self = Class;                                                                              \
    static_assert(std::is_base_of_v<BaseClass, Self>);                                               \
    static const TypeInfo type(#Class, &BaseClass::StaticType(), detail::FactoryOf<Self>(),          \
                               {VELORIN_UNWRAP extras VELORIN_EACH(VELORIN_DESCRIBE, __VA_ARGS__)}); \
    return type;                                                                                     \
  }                                                                                                  \
  const TypeInfo& Class::registeredType = Class::StaticType();
#define VELORIN_UNWRAP(...) __VA_ARGS__
#define VELORIN_DESCRIBE(member) detail::Describe<&Self::member>(#member, &Self::member),

namespace detail {

template <class T>
TypeInfo::Factory FactoryOf() {
  if constexpr (std::is_default_constructible_v<T>) return []() -> Object* { return new T(); };
  return nullptr;
}

template <class T>
constexpr Binding kBindingOf = Binding::None;
template <class T>
constexpr Binding kBindingOf<Ref<T>> = Binding::Required;
template <class T>
constexpr Binding kBindingOf<OptionalRef<T>> = Binding::Optional;
template <class T>
constexpr Binding kBindingOf<std::vector<Ref<T>>> = Binding::List;

void CheckArgumentCount(size_t given, size_t wanted);

template <auto kMethod, class Class, class Result, class... Params>
Value CallWithValues(Object& object, std::span<const Value> arguments) {
  CheckArgumentCount(arguments.size(), sizeof...(Params));
  return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) -> Value {
    Class& self = static_cast<Class&>(object);
    if constexpr (std::is_void_v<Result>) {
      (self.*kMethod)(FromValue<std::decay_t<Params>>(arguments[kIndex])...);
      return {};
    } else {
      return ToValue<std::decay_t<Result>>((self.*kMethod)(FromValue<std::decay_t<Params>>(arguments[kIndex])...));
    }
  }(std::index_sequence_for<Params...>());
}

template <auto kField, class Class, class Field>
  requires(!std::is_function_v<Field> && !std::is_base_of_v<SignalBase, Field>)
MemberInfo Describe(std::string_view name, Field Class::*) {
  return {
      .name = name,
      .get = [](const Object& object) { return ToValue(static_cast<const Class&>(object).*kField); },
      .set = [](Object& object, const Value& value) { static_cast<Class&>(object).*kField = FromValue<Field>(value); },
      .binding = kBindingOf<Field>};
}

template <auto kMethod, class Class, class Result, class... Params>
MemberInfo Describe(std::string_view name, Result (Class::*)(Params...)) {
  return {.name = name, .call = CallWithValues<kMethod, Class, Result, Params...>, .parameterCount = sizeof...(Params)};
}

template <auto kMethod, class Class, class Result, class... Params>
MemberInfo Describe(std::string_view name, Result (Class::*)(Params...) const) {
  return {.name = name, .call = CallWithValues<kMethod, Class, Result, Params...>, .parameterCount = sizeof...(Params)};
}

template <auto kSignal, class Class, class... Args>
MemberInfo Describe(std::string_view name, Signal<Args...> Class::*) {
  return {.name = name,
          .parameterCount = sizeof...(Args),
          .connect = [](Object& object, const Owner& owner, std::function<void(std::span<const Value>)> handler) {
            (static_cast<Class&>(object).*kSignal).Add(owner, [handler](Args... args) {
              handler(Value::List{ToValue<std::decay_t<Args>>(args)...});
            });
          }};
}

}  // namespace detail
