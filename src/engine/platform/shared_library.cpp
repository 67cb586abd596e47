/*
 * Opens libraries by name and works on those already loaded by walking the dynamic loader's list
 * of them. Both walks pick libraries by a part of their file's name, hand their arguments to a
 * captureless callback through its untyped pointer, and return 0 from it so that the walk goes on
 * to further matches. One drops code pages from memory; the other overwrites the slots through
 * which a library reaches outside functions.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <span>
#include <stdexcept>

// The parameter has been moved from by the time `handle` is set, so `this->name` is read, which
// needs `name` declared before `handle`. `RTLD_NOW` makes an unresolved function fail here rather
// than at its first call, and `RTLD_LOCAL` keeps the library's symbols from serving others loaded
// later.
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
      // `madvise` wants a start on a page boundary, so the range grows to whole pages. With pages
      // of 0x1000, a segment at 0x1234 of 0x100 bytes gives 0x1000 to 0x2000.
      const uintptr_t start = (library->dlpi_addr + segment.p_vaddr) & ~(page - 1);
      const uintptr_t end = (library->dlpi_addr + segment.p_vaddr + segment.p_memsz + page - 1) & ~(page - 1);
      madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
    return 0;
  };
  dl_iterate_phdr(release, &name);
}

namespace {

struct Redirection {
  std::string_view name;
  std::span<const std::pair<std::string_view, void*>> replacements;
};

/// What the dynamic table gives as an address: relocated already where the loader wrote the table, or not.
template <class T>
T* AddressIn(const dl_phdr_info& library, ElfW(Addr) address) {
  // An address below the library's base can only be an offset from it: with the base at
  // 0x7f0000000000, 0x3000 becomes 0x7f0000003000, while 0x7f0000003000 is kept.
  return reinterpret_cast<T*>(address < library.dlpi_addr ? library.dlpi_addr + address : address);
}

}  // namespace

void RedirectCalls(std::string_view name, std::span<const std::pair<std::string_view, void*>> replacements) {
  // May live on the stack, as the walk is over before this returns. The views inside it are not
  // kept either, only the replacement addresses written to the slots.
  Redirection redirection{name, replacements};
  const auto redirect = [](dl_phdr_info* library, size_t, void* asked) {
    const auto& [name, replacements] = *static_cast<Redirection*>(asked);
    if (std::string_view(library->dlpi_name).find(name) == std::string_view::npos) return 0;
    const ElfW(Dyn)* dynamic = nullptr;
    // What the loader makes read-only once it has filled it.
    uintptr_t readOnlyFrom = 0, readOnlyTo = 0;
    for (const auto& segment : std::span(library->dlpi_phdr, library->dlpi_phnum)) {
      if (segment.p_type == PT_DYNAMIC)
        dynamic = reinterpret_cast<const ElfW(Dyn)*>(library->dlpi_addr + segment.p_vaddr);
      if (segment.p_type == PT_GNU_RELRO) {
        readOnlyFrom = library->dlpi_addr + segment.p_vaddr;
        readOnlyTo = readOnlyFrom + segment.p_memsz;
      }
    }
    if (!dynamic) return 0;
    const ElfW(Sym)* symbols = nullptr;
    const char* names = nullptr;
    // The relocations of calls through the table of procedures, and of the functions' addresses that it takes.
    const ElfW(Rela)* calls = nullptr, *addresses = nullptr;
    size_t callsSize = 0, addressesSize = 0;
    // The entries may come in any order, so all are gathered before any is used. Sizes are in
    // bytes.
    for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
      switch (entry->d_tag) {
        case DT_SYMTAB: symbols = AddressIn<const ElfW(Sym)>(*library, entry->d_un.d_ptr); break;
        case DT_STRTAB: names = AddressIn<const char>(*library, entry->d_un.d_ptr); break;
        case DT_JMPREL: calls = AddressIn<const ElfW(Rela)>(*library, entry->d_un.d_ptr); break;
        case DT_PLTRELSZ: callsSize = entry->d_un.d_val; break;
        case DT_RELA: addresses = AddressIn<const ElfW(Rela)>(*library, entry->d_un.d_ptr); break;
        case DT_RELASZ: addressesSize = entry->d_un.d_val; break;
        default: break;
      }
    }
    if (!symbols || !names) return 0;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (const auto [start, size] : {std::pair(calls, callsSize), std::pair(addresses, addressesSize)}) {
      // A library may lack either table.
      if (!start) continue;
      for (const ElfW(Rela) & relocation : std::span(start, size / sizeof(ElfW(Rela)))) {
        const auto type = ELF64_R_TYPE(relocation.r_info);
        // These two kinds hold just a function's or object's address, so a plain overwrite is
        // enough. Others are left alone.
        if (type != R_X86_64_JUMP_SLOT && type != R_X86_64_GLOB_DAT) continue;
        // The relocation gives an index into the symbols, and the symbol an offset into the names.
        const std::string_view symbol = names + symbols[ELF64_R_SYM(relocation.r_info)].st_name;
        for (const auto& [function, replacement] : replacements) {
          if (symbol != function) continue;
          const uintptr_t slot = library->dlpi_addr + relocation.r_offset;
          void* slotsPage = reinterpret_cast<void*>(slot & ~(page - 1));
          const bool isReadOnly = slot >= readOnlyFrom && slot < readOnlyTo;
          // Writing to a slot that the loader has sealed would crash, so its page is opened for
          // the write and sealed again after it. Slots elsewhere are writable already and must
          // stay so, since the loader may still fill their neighbours at a first call.
          if (isReadOnly) mprotect(slotsPage, page, PROT_READ | PROT_WRITE);
          *reinterpret_cast<void**>(slot) = replacement;
          if (isReadOnly) mprotect(slotsPage, page, PROT_READ);
        }
      }
    }
    return 0;
  };
  dl_iterate_phdr(redirect, &redirection);
}
