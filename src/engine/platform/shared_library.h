#pragma once

#include <string>

/// A system library opened as the program runs, for one that only some screens need, so that a launch neither loads
/// it nor the libraries that it needs in turn. It stays loaded for the life of the process: its threads and callbacks
/// may outlive whatever used it.
class SharedLibrary {
 public:
  /// `name` is the file's, with its major version: "libavcodec.so.59". Throws if it cannot be loaded.
  explicit SharedLibrary(std::string name);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  /// Throws if the library has no such function.
  template <class Function>
  Function Find(const char* function) const {
    return reinterpret_cast<Function>(Address(function));
  }

 private:
  void* Address(const char* function) const;

  std::string name;
  void* handle;
};
