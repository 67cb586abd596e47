#pragma once

#include <optional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/math.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/value.h"

/// How a C++ type becomes a `Value` and back. Numbers, texts, vectors, colours, enumerations, references, lists,
/// optionals and `REFLECT_RECORD`s are covered here; a type with its own way of being written in a template
/// specialises this in its header. Anything else travels as an opaque copy.
template <class T>
struct ValueTraits {
  static Value To(const T& item) {
    if constexpr (std::is_copy_constructible_v<T>) return Value::Opaque{item};
    return {};
  }
  static T From(const Value& value) {
    const auto* opaque = value.If<Value::Opaque>();
    const T* item = opaque ? std::any_cast<T>(&opaque->content) : nullptr;
    if (!item) value.ThrowNot("a value of this field's own type");
    return *item;
  }
};

template <class T>
Value ToValue(const T& item) {
  return ValueTraits<T>::To(item);
}
template <class T>
T FromValue(const Value& value) {
  return ValueTraits<T>::From(value);
}

#define DECLARE_VALUE_TRAITS(Type)        \
  template <>                             \
  struct ValueTraits<Type> {              \
    static Value To(const Type& item);    \
    static Type From(const Value& value); \
  }

DECLARE_VALUE_TRAITS(Value);
DECLARE_VALUE_TRAITS(bool);
DECLARE_VALUE_TRAITS(std::string);
DECLARE_VALUE_TRAITS(Vec2);    // "x y", or one number for both
DECLARE_VALUE_TRAITS(Vec3);    // "x y z", "x y" with z 0, or one number for all
DECLARE_VALUE_TRAITS(Vec4);    // four numbers, or one for all
DECLARE_VALUE_TRAITS(Rect);    // "x y width height"
DECLARE_VALUE_TRAITS(Insets);  // "all", "vertical horizontal" or "top right bottom left"
DECLARE_VALUE_TRAITS(Color);   // "#RRGGBB[AA]" or a name; "#000000/0.45" sets the alpha

namespace detail {

/// The compiler spells out the enumerators from 0 up in this function's signature.
template <auto... kValues>
std::string_view SpellEnumerators() {
  return __PRETTY_FUNCTION__;
}
int64_t EnumeratorFrom(const Value& value, std::string_view spelled);

/// The object itself if it fits, else its host or one of the host's components; throws if none does.
Object* ReferenceFrom(const Value& value, bool (*fits)(Object*), const std::type_info& wanted);

template <class T>
concept ReflectedRecord = T::kIsReflectedRecord;

[[noreturn]] void ThrowUnknownMember(std::string_view name);

}  // namespace detail

template <std::integral T>
struct ValueTraits<T> {
  static Value To(T item) { return static_cast<int64_t>(item); }
  static T From(const Value& value) {
    const int64_t integer = value.ToInteger();
    if (static_cast<int64_t>(static_cast<T>(integer)) != integer) value.ThrowNot("in range");
    return static_cast<T>(integer);
  }
};

template <std::floating_point T>
struct ValueTraits<T> {
  static Value To(T item) { return static_cast<double>(item); }
  static T From(const Value& value) { return static_cast<T>(value.ToNumber()); }
};

/// An enumerator below 64 is written by name, such as "out-quad" for `OutQuad`; any by number.
template <class T>
  requires std::is_enum_v<T>
struct ValueTraits<T> {
  static Value To(T item) { return static_cast<int64_t>(item); }
  static T From(const Value& value) {
    return static_cast<T>(detail::EnumeratorFrom(value, Spell(std::make_integer_sequence<int, 64>())));
  }

 private:
  template <int... kNumbers>
  static std::string_view Spell(std::integer_sequence<int, kNumbers...>) {
    return detail::SpellEnumerators<static_cast<T>(kNumbers)...>();
  }
};

template <class T>
struct ValueTraits<Ref<T>> {
  static Value To(const Ref<T>& item) { return Ref<Object>(item); }
  static Ref<T> From(const Value& value) {
    const auto fits = [](Object* candidate) { return dynamic_cast<T*>(candidate) != nullptr; };
    return static_cast<T*>(detail::ReferenceFrom(value, fits, typeid(T)));
  }
};

template <class T>
struct ValueTraits<OptionalRef<T>> : ValueTraits<Ref<T>> {};

template <class T>
struct ValueTraits<std::optional<T>> {
  static Value To(const std::optional<T>& item) { return item ? ToValue(*item) : Value(); }
  static std::optional<T> From(const Value& value) {
    return value.IsNull() ? std::nullopt : std::optional<T>(FromValue<T>(value));
  }
};

template <class T>
struct ValueTraits<std::vector<T>> {
  static Value To(const std::vector<T>& items) {
    Value::List list;
    for (const auto& item : items) list.push_back(ToValue<T>(item));
    return list;
  }
  static std::vector<T> From(const Value& value) {
    std::vector<T> items;
    for (const Value& item : value.ToList()) items.push_back(FromValue<T>(item));
    return items;
  }
};

template <detail::ReflectedRecord T>
struct ValueTraits<T> {
  static Value To(const T& item) {
    Value::Record record;
    T::VisitFields(item, [&](const char* name, const auto& field) { record.push_back({name, ToValue(field)}); });
    return record;
  }
  static T From(const Value& value) {
    T item{};
    for (const Value::Member& member : value.ToRecord()) {
      bool isKnown = false;
      T::VisitFields(item, [&]<class Field>(const char* name, Field& field) {
        if (isKnown || !IsSameName(name, member.name)) return;
        field = FromValue<Field>(member.value);
        isKnown = true;
      });
      if (!isKnown) detail::ThrowUnknownMember(member.name);
    }
    return item;
  }
};

// VELORIN_EACH(f, a, b) is f(a) f(b), for up to 256 arguments.
#define VELORIN_EACH(f, ...) __VA_OPT__(VELORIN_RESCAN(VELORIN_EACH_STEP(f, __VA_ARGS__)))
#define VELORIN_EACH_STEP(f, first, ...) f(first) __VA_OPT__(VELORIN_EACH_AGAIN VELORIN_PARENS(f, __VA_ARGS__))
#define VELORIN_EACH_AGAIN() VELORIN_EACH_STEP
#define VELORIN_PARENS ()
#define VELORIN_RESCAN(...) VELORIN_RESCAN3(VELORIN_RESCAN3(VELORIN_RESCAN3(VELORIN_RESCAN3(__VA_ARGS__))))
#define VELORIN_RESCAN3(...) VELORIN_RESCAN2(VELORIN_RESCAN2(VELORIN_RESCAN2(VELORIN_RESCAN2(__VA_ARGS__))))
#define VELORIN_RESCAN2(...) VELORIN_RESCAN1(VELORIN_RESCAN1(VELORIN_RESCAN1(VELORIN_RESCAN1(__VA_ARGS__))))
#define VELORIN_RESCAN1(...) __VA_ARGS__

/// Goes last in a plain struct and lists its fields, so that a template can write it as `<name field="…"/>`.
#define REFLECT_RECORD(...)                        \
  static constexpr bool kIsReflectedRecord = true; \
  static void VisitFields(auto& record, auto&& visitor) { VELORIN_EACH(VELORIN_VISIT_FIELD, __VA_ARGS__) }
#define VELORIN_VISIT_FIELD(field) visitor(#field, record.field);
