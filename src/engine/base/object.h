#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

class TypeInfo;

/// Anything that can be pointed at weakly and can own callbacks: scene objects, components, services, plain models.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *life = Life::Freed; }

  bool IsAlive() const { return *life == Life::Alive; }

  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }

 protected:
  /// From now on references test false and callbacks are dropped, though the memory may be kept a while.
  void MarkDestroyed() { *life = Life::Destroyed; }

 private:
  friend class RefBase;
  enum class Life : char { Alive, Destroyed, Freed };

  std::shared_ptr<Life> life = std::make_shared<Life>(Life::Alive);
};

/// What every `Ref<T>` is made of.
class RefBase {
 public:
  /// False when empty, and from the moment the target is destroyed.
  explicit operator bool() const { return life && *life == Object::Life::Alive; }
  /// True when it never had a target, as opposed to having lost it.
  bool IsEmpty() const { return !life; }
  /// References are equal when they share a living target, or when neither has one.
  bool operator==(const RefBase& other) const { return Peek() == other.Peek(); }
  bool operator==(const Object* other) const { return Peek() == other; }

 protected:
  RefBase() = default;
  explicit RefBase(Object* target) : target(target), life(target ? target->life : nullptr) {}

  Object* Peek() const { return *this ? target : nullptr; }
  Object* Follow() const {
    if (!life || *life == Object::Life::Freed) ThrowUnreachable();
    return target;
  }

 private:
  [[noreturn]] void ThrowUnreachable() const;

  Object* target = nullptr;
  std::shared_ptr<Object::Life> life;
};

/// A weak reference. It can still be followed in the frame that destroyed its target; later, or when empty, it throws.
template <class T>
class Ref : public RefBase {
 public:
  using Target = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target) {}
  template <class Derived>
    requires(!std::same_as<T, Object> && !std::same_as<T, Derived> && std::convertible_to<Derived*, T*>)
  Ref(const Ref<Derived>& other) : RefBase(other) {}
  /// Any reference is one to an `Object`, even while its class is only declared.
  Ref(const RefBase& other)
    requires std::same_as<T, Object>
      : RefBase(other) {}

  T* operator->() const { return static_cast<T*>(Follow()); }
  T& operator*() const { return *operator->(); }
  /// The living target or null. Do not store it.
  T* Get() const { return static_cast<T*>(Peek()); }
  /// The target as another class; empty if it is not one.
  template <class Other>
  Ref<Other> As() const {
    return dynamic_cast<Other*>(Peek());
  }
};

/// A reference field that a template may leave unbound.
template <class T>
class OptionalRef : public Ref<T> {
 public:
  using Ref<T>::Ref;
  OptionalRef(const Ref<T>& other) : Ref<T>(other) {}
};

/// Whoever a later callback belongs to. The callback is dropped when its owner is destroyed.
using Owner = Ref<Object>;

/// The owner of callbacks that last until the engine shuts down.
Owner AppLifetime();
