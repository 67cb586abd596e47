#include "engine/platform/shared_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr char kLibrary[] = "libz.so.1";

/// How many kilobytes of the library's code are in the process's memory.
long ResidentCode(const std::string& library) {
  std::ifstream maps("/proc/self/smaps");
  long kilobytes = 0;
  bool isCode = false;
  // A mapping's line is "START-END PERMISSIONS OFFSET DEVICE INODE PATH", and its sizes follow as "Name: N kB".
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string first, second;
    fields >> first >> second;
    if (!first.ends_with(':')) {
      isCode = second.find('x') != std::string::npos && line.find(library) != std::string::npos;
    } else if (isCode && first == "Rss:") {
      kilobytes += std::stol(second);
    }
  }
  return kilobytes;
}

struct Zlib {
  SharedLibrary library{kLibrary};
  using Checksum = unsigned long (*)(unsigned long, const unsigned char*, unsigned);
  const Checksum crc32 = library.Find<Checksum>("crc32");
};

}  // namespace

TEST(ReleaseLibraryCodeTest, LetsTheCodeGoAndRunsItAgainFromItsFile) {
  const Zlib zlib;
  const std::string text(1 << 16, 'x');
  const auto checksum = [&] {
    return zlib.crc32(0, reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size()));
  };
  const unsigned long first = checksum();
  ASSERT_GT(ResidentCode(kLibrary), 0);

  ReleaseLibraryCode(kLibrary);
  EXPECT_EQ(ResidentCode(kLibrary), 0);
  EXPECT_EQ(checksum(), first);
  EXPECT_GT(ResidentCode(kLibrary), 0);
}
