/*
 * Runs the packer from the command line: it reads the content into a plan, writes the plan out and
 * prints the errors noted on the way. The whole run is itself a step of the plan, so an exception
 * that gets this far is printed like the others and makes the exit status a failure.
 */
#include <fmt/format.h>

#include <cstdlib>

#include "devtools/pack/sources.h"
#include "devtools/pack/speech.h"
#include "devtools/pack/writer.h"

namespace {

pack::fs::path CacheFolder(const pack::fs::path& output) {
  // An empty variable counts as unset.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return pack::fs::path(cache) / "velorin";
  if (const char* home = std::getenv("HOME")) return pack::fs::path(home) / ".cache/velorin";
  return output.parent_path() / "content-cache";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: velorin-pack OUTPUT VERSION\nPacks ./content, as docs/content.md describes.\n");
    return EXIT_FAILURE;
  }
  // weakly_canonical accepts a path whose last parts do not exist yet.
  const pack::fs::path output = pack::fs::weakly_canonical(pack::fs::absolute(argv[1]));
  pack::Plan plan;
  plan.Try(output, [&] {
    pack::KeepSpeechIn(CacheFolder(output) / "speech");
    pack::Art art;
    pack::ReadSources(plan, art);
    pack::Write(plan, {output, CacheFolder(output), argv[2]});
  });
  for (const std::string& error : plan.errors) fmt::print(stderr, "{}\n", error);
  return plan.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
