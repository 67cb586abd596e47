// Built only into the program of the start-up order's own build (devtools/scripts/make-startup-order), whose code the
// compiler makes call these two on entering and leaving each function. It writes each function of the program once,
// when it is first entered, as its offset in the program's image in hexadecimal, a line each, to the file that
// `VELORIN_STARTUP_ORDER` names; without it, it records nothing. Each line is written as it is found, so that the
// file holds everything up to the moment the program is ended, however it ends.
//
// It runs before anything else, in constructors of the standard library as in ours, and on every thread: it calls only
// the system, holds no lock, and keeps the functions that it has seen in a table of fixed size.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

extern "C" {
/// The first byte of the program's image, which the linker defines.
extern const char __ehdr_start;
void __cyg_profile_func_enter(void* function, void* caller);
void __cyg_profile_func_exit(void* function, void* caller);
}

namespace {

/// A power of two, well above the number of the program's functions that a start-up runs.
constexpr size_t kSlots = size_t{1} << 20;
std::atomic<uintptr_t> seen[kSlots];

enum class State : int { kUnopened, kOpening, kOpen, kOff };
std::atomic<State> state{State::kUnopened};
int file = -1;

[[gnu::no_instrument_function]] bool Opened() {
  State now = state.load(std::memory_order_acquire);
  if (now == State::kOpen) return true;
  if (now == State::kUnopened && state.compare_exchange_strong(now, State::kOpening)) {
    const char* path = std::getenv("VELORIN_STARTUP_ORDER");
    file = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644) : -1;
    state.store(file >= 0 ? State::kOpen : State::kOff, std::memory_order_release);
    return file >= 0;
  }
  // Another thread is opening it: what runs meanwhile goes unrecorded, which only puts a function a little later.
  return false;
}

/// True the first time it sees `offset`. When the table is full, it records nothing more.
[[gnu::no_instrument_function]] bool FirstTime(uintptr_t offset) {
  const uintptr_t key = offset + 1;  // 0 marks an empty slot
  for (size_t slot = (key * 0x9E3779B97F4A7C15u) >> 44, tries = 0; tries < kSlots;
       ++tries, slot = (slot + 1) % kSlots) {
    uintptr_t there = seen[slot].load(std::memory_order_relaxed);
    if (there == key) return false;
    if (there == 0 && seen[slot].compare_exchange_strong(there, key)) return true;
    if (there == key) return false;
  }
  return false;
}

[[gnu::no_instrument_function]] void Write(uintptr_t offset) {
  char line[2 * sizeof offset + 1];
  size_t length = 0;
  char digits[2 * sizeof offset];
  size_t count = 0;
  do {
    digits[count++] = "0123456789abcdef"[offset & 0xf];
    offset >>= 4;
  } while (offset != 0);
  while (count > 0) line[length++] = digits[--count];
  line[length++] = '\n';
  [[maybe_unused]] const ssize_t written = write(file, line, length);
}

}  // namespace

extern "C" [[gnu::no_instrument_function]] void __cyg_profile_func_enter(void* function, void*) {
  if (!Opened()) return;
  const uintptr_t offset = reinterpret_cast<uintptr_t>(function) - reinterpret_cast<uintptr_t>(&__ehdr_start);
  if (FirstTime(offset)) Write(offset);
}

extern "C" [[gnu::no_instrument_function]] void __cyg_profile_func_exit(void*, void*) {}
