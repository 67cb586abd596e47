/*
 * Takes a task's memory from the kernel's count of resident pages; without `ForgetPeak` before the
 * task, an earlier, higher peak would count as its own.
 */
#include "devtools/bench/memory.h"

#include <malloc.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

double StatusBytes(const char* field) {
  constexpr double kBytesPerKilobyte = 1024;
  std::ifstream status("/proc/self/status");
  for (std::string name; status >> name;) {
    double kilobytes = 0;
    if (name == field && status >> kilobytes) return kilobytes * kBytesPerKilobyte;
  }
  throw std::runtime_error(std::string("no ") + field);
}

}  // namespace

double ResidentBytes() { return StatusBytes("VmRSS:"); }

double PeakBytes() { return StatusBytes("VmHWM:"); }

void ForgetPeak() {
  // Trimmed first, because the 5 restarts the peak at what is still resident.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

double AddedTexts(double before, size_t units, double heldFileBytes) {
  // A million units are 2 MB, so 2.4 MB added gives 1.2.
  return (PeakBytes() - before - heldFileBytes) / static_cast<double>(units * sizeof(char16_t));
}
