/*
 * Asks the C++ ABI for the readable name, frees the buffer it allocates, and falls back to the raw
 * name.
 */
#include "engine/base/demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string Demangled(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
  return name ? name.get() : type.name();
}
