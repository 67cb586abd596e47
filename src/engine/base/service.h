#pragma once

namespace detail {
void RegisterService(void (*destroy)());

template <class T>
inline T* serviceInstance = nullptr;
}  // namespace detail

/// The one `T` of this run of the engine, made on first use. This is where all state lives that would otherwise be
/// static, so that a restart or the next test begins afresh. The first use must be on the main thread.
template <class T>
T& Service() {
  if (!detail::serviceInstance<T>) [[unlikely]] {
    detail::serviceInstance<T> = new T();
    detail::RegisterService([] {
      delete detail::serviceInstance<T>;
      detail::serviceInstance<T> = nullptr;
    });
  }
  return *detail::serviceInstance<T>;
}

/// The service if something has used it already, else null.
template <class T>
T* ExistingService() {
  return detail::serviceInstance<T>;
}

/// Destroys every service, the newest first. The engine does this when it shuts down.
void ResetServices();
