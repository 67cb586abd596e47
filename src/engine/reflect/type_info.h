#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/object.h"

class Value;

/// Whether a field points at objects, and so is bound by a template's `id`.
enum class Binding { None, Required, Optional, List };

/// A reflected field, method or signal. Exactly one of `get`/`set`, `call` and `connect` is there.
struct MemberInfo {
  std::string_view name;

  Value (*get)(const Object&) = nullptr;
  void (*set)(Object&, const Value&) = nullptr;
  Binding binding = Binding::None;

  Value (*call)(Object&, std::span<const Value> arguments) = nullptr;
  /// What a method takes, or what a signal gives.
  int parameterCount = 0;

  /// Adds a handler, which gets the signal's arguments as values.
  void (*connect)(Object&, const Owner&, std::function<void(std::span<const Value>)>) = nullptr;
};

/// What templates, cloning and scripts know of a class. `REFLECT` makes one.
class TypeInfo {
 public:
  using Factory = Object* (*)();

  TypeInfo(std::string_view qualifiedName, const TypeInfo* base, Factory factory,
           std::initializer_list<MemberInfo> own);

  /// By qualified name, or by plain name where only one class has it or one is global. Null when unknown.
  static const TypeInfo* Find(std::string_view name);

  /// Every class that registered itself, in no order.
  static std::vector<const TypeInfo*> All();

  /// The name without its namespace.
  std::string_view Name() const { return name; }
  std::string_view QualifiedName() const { return qualifiedName; }
  const TypeInfo* Base() const { return base; }
  bool Is(const TypeInfo& other) const;

  /// Throws for an abstract class.
  std::unique_ptr<Object> Create() const;

  /// Inherited members first.
  std::span<const MemberInfo> Members() const { return members; }
  /// Null when there is none. Case, hyphens and underscores do not count: "font-size" finds `fontSize`.
  const MemberInfo* FindMember(std::string_view memberName) const;

 private:
  std::string_view qualifiedName, name;
  const TypeInfo* base;
  Factory factory;
  std::vector<MemberInfo> members;
};

/// Compares names as `FindMember` does.
bool IsSameName(std::string_view a, std::string_view b);

/// Goes last in a class whose source file has a `REFLECT`.
#define REFLECTED(Class)                                            \
 public:                                                            \
  static const TypeInfo& StaticType();                              \
  const TypeInfo& GetType() const override { return StaticType(); } \
                                                                    \
 private:                                                           \
  static const TypeInfo& registeredType;
