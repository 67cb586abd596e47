#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/base/service.h"
#include "engine/scene/component.h"

// The first line of a method that the hot-fix module may replace (docs/hot-fix.md). Pass the method's parameters, in
// order. While no module is loaded, each costs one test of a pointer.
//
//     void ShelfNode::Select(int index)    { HOTFIX(index); ... }
//     int ShelfNode::Count() const         { HOTFIX_VALUE(); ... }        // returns by value, never a reference
//     Routine ShelfNode::Show(float delay) { HOTFIX_ROUTINE(delay); ... }
//
// Static methods use HOTFIX_STATIC and HOTFIX_STATIC_VALUE. The other three work in any class derived from `Object`.

#define HOTFIX(...) \
  VELORIN_HOOK(HotFix::Hook<&HotFix::TryHotFix>(VELORIN_SELF, __func__ __VA_OPT__(, ) __VA_ARGS__), return)
#define HOTFIX_VALUE(...)                                                                                              \
  VELORIN_HOOK(                                                                                                        \
      const Value* hotFixResult = HotFix::Hook<&HotFix::TryHotFix>(VELORIN_SELF, __func__ __VA_OPT__(, ) __VA_ARGS__), \
      VELORIN_RETURN_RESULT)
#define HOTFIX_STATIC(...) \
  VELORIN_HOOK(HotFix::Hook<&HotFix::TryStaticHotFix>(__PRETTY_FUNCTION__, __func__ __VA_OPT__(, ) __VA_ARGS__), return)
#define HOTFIX_STATIC_VALUE(...)                                                                                     \
  VELORIN_HOOK(const Value* hotFixResult =                                                                           \
                   HotFix::Hook<&HotFix::TryStaticHotFix>(__PRETTY_FUNCTION__, __func__ __VA_OPT__(, ) __VA_ARGS__), \
               VELORIN_RETURN_RESULT)
#define HOTFIX_ROUTINE(...)                                                                                    \
  VELORIN_HOOK(Routine hotFixRoutine =                                                                         \
                   HotFix::Hook<&HotFix::TryRoutineHotFix>(VELORIN_SELF, __func__ __VA_OPT__(, ) __VA_ARGS__), \
               co_await hotFixRoutine;                                                                         \
               co_return)

#define VELORIN_SELF static_cast<const Object*>(this)
#define VELORIN_RETURN_RESULT return HotFix::Result(*hotFixResult)
#define VELORIN_HOOK(isReplaced, leave)                   \
  do {                                                    \
    if (ExistingService<HotFix::Module>()) [[unlikely]] { \
      if (isReplaced) {                                   \
        leave;                                            \
      }                                                   \
    }                                                     \
  } while (false)

/// The base of components whose methods carry the hook: screens, panels, list items, games, lessons.
class HotFixBaseInheritMono : public Component {
  REFLECTED(HotFixBaseInheritMono)
};

/// The base of plain classes whose methods carry the hook.
class HotFixBase : public Object {
  REFLECTED(HotFixBase)
};

/// What the macros are made of.
namespace HotFix {

class Module;

template <class T>
concept Complete = requires { sizeof(T); };

/// Whether a `T` can be handed to a script and back, as a value of the script's or as an opaque copy.
template <class T>
constexpr bool kTravels = false;
template <Complete T>
  requires(!std::is_array_v<T>)
constexpr bool kTravels<T> =
    (std::is_trivially_copyable_v<T> && std::is_copy_constructible_v<T>) || std::is_base_of_v<RefBase, T> ||
    std::same_as<T, std::string> || std::same_as<T, Routine> || detail::ReflectedRecord<T> ||
    requires(const T& message) { message.SerializeAsString(); };
template <class T>
constexpr bool kTravels<std::vector<T>> = kTravels<T>;
template <class T>
constexpr bool kTravels<std::optional<T>> = kTravels<T>;
template <class Signature>
constexpr bool kTravels<std::function<Signature>> = true;
template <class... Args>
constexpr bool kTravels<Callback<Args...>> = true;

/// A parameter of a hooked method, converted only if a replacement runs. What cannot travel arrives as nil.
class Argument {
 public:
  template <class T>
  Argument(const T& item) : item(std::addressof(item)), convert(Convert<T>) {}

  Value Get() const { return convert(item); }

 private:
  template <class T>
  static Value Convert([[maybe_unused]] const void* item) {
    if constexpr (std::same_as<T, std::string_view>) {
      return std::string(*static_cast<const T*>(item));
    } else if constexpr (kTravels<T>) {
      return ToValue(*static_cast<const T*>(item));
    } else {
      return {};
    }
  }

  const void* item;
  Value (*convert)(const void*);
};

using Arguments = std::initializer_list<Argument>;

/// Becomes whatever the hooked method returns, or throws.
class Result {
 public:
  explicit Result(const Value& value) : value(value) {}

  template <class T>
  operator T() const {
    if constexpr (kTravels<T>) {
      return FromValue<T>(value);
    } else {
      value.ThrowNot("of a type that a script can return");
    }
  }

 private:
  const Value& value;
};

// These run the module's replacement and give its result, which is good until the next call; null if it has none.
const Value* TryHotFix(const Object* self, const char* memberName, Arguments arguments);
const Value* TryStaticHotFix(const char* signature, const char* memberName, Arguments arguments);
/// The replacement as a routine that has not started; empty if there is none.
Routine TryRoutineHotFix(const Object* self, const char* memberName, Arguments arguments);

/// How a parameter reaches the hook's slow path: a small plain value is copied, so that the method need not keep its
/// parameters in memory, and so need not set up a frame, on the fast path.
template <class T>
concept SmallPlain = Complete<T> && std::is_trivially_copyable_v<T> && sizeof(T) <= 2 * sizeof(void*);
template <class T>
using Passed = std::conditional_t<SmallPlain<T>, T, const T&>;

/// The slow path of a hook, kept out of the hooked method.
template <auto kTry, class Subject, class... Params>
[[gnu::cold, gnu::noinline]] auto HookOutOfLine(Subject subject, const char* memberName, Passed<Params>... params) {
  return kTry(subject, memberName, {Argument(params)...});
}

template <auto kTry, class Subject, class... Params>
[[gnu::always_inline]] inline auto Hook(Subject subject, const char* memberName, const Params&... params) {
  return HookOutOfLine<kTry, Subject, Params...>(subject, memberName, params...);
}

}  // namespace HotFix
