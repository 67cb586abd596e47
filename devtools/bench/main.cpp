#include <cstdlib>

#include "devtools/bench/bench.h"
#include "tests/support/temporary_folder.h"

// A run starts as a user's first launch does, with the graphics driver's cache of programs and the app's own empty, so
// that what a filled cache would hide is measured whatever the machine ran before; later launches find them filled.
int main(int argc, char** argv) {
  const TemporaryFolder caches;
  setenv("XDG_CACHE_HOME", (caches.Path() / "user").c_str(), true);
  setenv("MESA_SHADER_CACHE_DIR", (caches.Path() / "driver").c_str(), true);
  return RunBenchmarks({argv + 1, argv + argc}) ? 0 : 1;
}
