#pragma once

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/base/object.h"

/// Anything with `bool IsOver()` can be awaited. It is asked once a frame, from the next frame on.
template <class T>
concept Wait = requires(T wait) {
  { wait.IsOver() } -> std::convertible_to<bool>;
};

struct NextFrame {
  bool IsOver() const { return true; }
};

/// Resumes after this frame has been laid out and drawn.
struct EndOfFrame {};

/// Waits in scaled time.
struct WaitSeconds {
  explicit WaitSeconds(double seconds) : remaining(seconds) {}
  bool IsOver();
  double remaining;
};

struct WaitRealSeconds {
  explicit WaitRealSeconds(double seconds) : remaining(seconds) {}
  bool IsOver();
  double remaining;
};

struct WaitUntil {
  std::function<bool()> condition;
  bool IsOver() const { return condition(); }
};

struct WaitWhile {
  std::function<bool()> condition;
  bool IsOver() const { return !condition(); }
};

/// A coroutine stepped by the frames, and a shared handle to it. Start it with `StartRoutine`, or `co_await` it from
/// another: one that is not running then runs nested, one that is running is waited for.
///
/// Take parameters by value, and never write one as a capturing lambda. A routine that is a method ends when its
/// object is destroyed, whoever hosts it.
class [[nodiscard]] Routine {
 public:
  class promise_type;
  struct State;

  Routine() = default;

  /// Holds it where it is, pending wait and all; `StartRoutine` makes it go on. Safe on an empty handle, and from
  /// inside.
  void Stop() const;
  bool IsRunning() const;
  bool IsFinished() const;
  explicit operator bool() const { return state != nullptr; }

 private:
  friend class RoutineHost;
  std::shared_ptr<State> state;
};

class Routine::promise_type {
  template <class T>
  struct Awaiter : std::suspend_always {
    T wait;
    void await_suspend(std::coroutine_handle<promise_type> self) {
      self.promise().WaitFor(this, [](void* awaiter) -> bool { return static_cast<Awaiter*>(awaiter)->wait.IsOver(); });
    }
  };
  struct NestedAwaiter : std::suspend_always {
    Routine nested;
    void await_resume() const;
  };

 public:
  promise_type() = default;
  template <std::derived_from<Object> Self>
  promise_type(Self& self, auto&...) : self(const_cast<std::remove_const_t<Self>*>(&self)) {}

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  /// A named wait is used in place, so that what it found can be read afterwards.
  template <Wait T>
  Awaiter<T> await_transform(T&& wait) {
    return {{}, std::forward<T>(wait)};
  }
  std::suspend_always await_transform(EndOfFrame);
  NestedAwaiter await_transform(Routine nested);

 private:
  void WaitFor(void* wait, bool (*isOver)(void*));

  Ref<Object> self;
  State* state = nullptr;
};

/// An object that routines can run on. They stop when it is destroyed.
class RoutineHost : public Object {
 public:
  /// A handle that may be ignored.
  struct Started : Routine {};

  /// Runs the routine up to its first wait, or lets a stopped one go on. Does nothing on a host that cannot run any.
  Started StartRoutine(Routine routine);
  void StopAllRoutines() { ++epoch; }

 protected:
  virtual bool CanRunRoutines() const { return IsAlive(); }

 private:
  friend Routine::State;
  unsigned epoch = 0;
};

/// Calls `action` after so many scaled or real seconds, unless `owner` is gone by then. Stop the result to cancel.
RoutineHost::Started Delay(const Owner& owner, double seconds, std::function<void()> action);
RoutineHost::Started DelayReal(const Owner& owner, double seconds, std::function<void()> action);

/// The engine's side: steps the routines that wait for an update, or for the frame's end.
namespace Routines {
void Update();
void EndFrame();
}  // namespace Routines
