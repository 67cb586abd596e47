#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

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

/// Lets go of the pages of code that the process has read from every loaded library whose file's name holds `name`,
/// after a task that only that code ran: they are read again from the file, as at first, if it runs again. Their data
/// are untouched.
void ReleaseLibraryCode(std::string_view name);

/// Points the calls that each loaded library whose file's name holds `name` makes to the functions named, in whichever
/// library they lie, at the replacements given instead: for a library that takes no allocator, an allocator of ours.
/// Its own calls between its own functions are untouched. The replacements stay for the life of the process.
void RedirectCalls(std::string_view name, std::span<const std::pair<std::string_view, void*>> replacements);

/// Within a class that holds the `SharedLibrary` `library`: a member that holds its function of that name, typed as
/// its header declares it, so that calls read as they would with the library linked. A name that the header makes a
/// macro of (ICU's, which carry its version) is looked up as the macro spells it.
#define VELORIN_LIBRARY_FUNCTION(library, function) \
  const decltype(&::function) function = (library).Find<decltype(&::function)>(VELORIN_LIBRARY_NAME(function))
#define VELORIN_LIBRARY_NAME(function) #function

/// The process's one `Library`, loaded on first use; throws if it cannot be, and tries again at the next use. It
/// belongs to the process, not to an engine's services, since its threads and callbacks may outlive them.
template <class Library>
const Library& LoadedOnce() {
  static const Library library;
  return library;
}
