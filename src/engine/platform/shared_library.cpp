#include "engine/platform/shared_library.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <span>
#include <stdexcept>

SharedLibrary::SharedLibrary(std::string name)
    : name(std::move(name)), handle(dlopen(this->name.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!handle) throw std::runtime_error("cannot load " + this->name + ": " + dlerror());
}

void* SharedLibrary::Address(const char* function) const {
  if (void* found = dlsym(handle, function)) return found;
  throw std::runtime_error(name + " lacks " + function);
}

void ReleaseLibraryCode(std::string_view name) {
  const auto release = [](dl_phdr_info* library, size_t, void* named) {
    if (std::string_view(library->dlpi_name).find(*static_cast<std::string_view*>(named)) == std::string_view::npos)
      return 0;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (const auto& segment : std::span(library->dlpi_phdr, library->dlpi_phnum)) {
      // Code that is never written: a written page would lose what was written.
      if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X) || (segment.p_flags & PF_W)) continue;
      const uintptr_t start = (library->dlpi_addr + segment.p_vaddr) & ~(page - 1);
      const uintptr_t end = (library->dlpi_addr + segment.p_vaddr + segment.p_memsz + page - 1) & ~(page - 1);
      madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
    return 0;
  };
  dl_iterate_phdr(release, &name);
}
