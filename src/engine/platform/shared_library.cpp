#include "engine/platform/shared_library.h"

#include <dlfcn.h>

#include <stdexcept>

SharedLibrary::SharedLibrary(std::string name)
    : name(std::move(name)), handle(dlopen(this->name.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!handle) throw std::runtime_error("cannot load " + this->name + ": " + dlerror());
}

void* SharedLibrary::Address(const char* function) const {
  if (void* found = dlsym(handle, function)) return found;
  throw std::runtime_error(name + " lacks " + function);
}
