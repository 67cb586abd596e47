/*
 * Checks that a library's code can be dropped from memory and still be called: zlib's checksum
 * must come out the same after the release, and its code be resident again.
 */
#include "engine/platform/shared_library.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/resident_code.h"

namespace {

constexpr char kLibrary[] = "libz.so.1";

struct Zlib {
  SharedLibrary library{kLibrary};
  using Checksum = unsigned long (*)(unsigned long, const unsigned char*, unsigned);
  // Declared after the library, because members are initialised in that order and the lookup needs
  // it.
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
