#include "engine/io/zip.h"

#include <gmock/gmock.h>
#include <zip.h>

#include <atomic>
#include <thread>

#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "tests/support/temporary_folder.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

/// One entry, "a.txt", of 10,000 times "x".
std::string SmallZip() {
  return Crypto::FromBase64(
             "UEsDBBQAAAAIAAAAIQCjpFUNGwAAABAnAAAFAAAAYS50eHTtwQENAAAAwqDaj28ON6AAAAAA"
             "AAAAAADg3wBQSwECFAMUAAAACAAAACEAo6RVDRsAAAAQJwAABQAAAAAAAAAAAAAAgAEAAAAA"
             "YS50eHRQSwUGAAAAAAEAAQAzAAAAPgAAAAAA")
      .value();
}

}  // namespace

TEST(ZipTest, ReadingIsBoundedAndErrorsNameTheFile) {
  std::string bytes = SmallZip();
  const ZipArchive zip(bytes, "book.epub");
  EXPECT_THAT(zip.Entries(), testing::ElementsAre("a.txt"));
  EXPECT_EQ(zip.Read("a.txt"), std::string(10'000, 'x'));
  EXPECT_THAT([&] { zip.Read("a.txt", 9'999); },
              ThrowsMessage<std::runtime_error>(HasSubstr("book.epub: a.txt is too large")));
  EXPECT_THROW(zip.Read("b.txt"), std::runtime_error);
  EXPECT_EQ(zip.ReadStart("a.txt", 24), std::string(24, 'x'));
  EXPECT_EQ(zip.ReadStart("a.txt", 20'000), std::string(10'000, 'x'));
  EXPECT_THROW(zip.ReadStart("b.txt", 24), std::runtime_error);

  EXPECT_THROW(ZipArchive("", "empty"), std::runtime_error);
  EXPECT_THROW(ZipArchive(bytes.substr(0, bytes.size() / 2), "cut off"), std::runtime_error);
  constexpr size_t kInsideTheData = 50;
  bytes[kInsideTheData] ^= 1;
  EXPECT_THROW(ZipArchive(bytes, "damaged").Read("a.txt"), std::runtime_error);
}

TEST(ZipTest, AMappedFileReadsAsItWasWhenMappedEvenOnceReplaced) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "bundle";
  Files::Write(file, SmallZip());
  const ZipArchive zip(std::make_unique<const MappedFile>(file), file.string());
  Files::Write(file, "no longer a zip");
  EXPECT_EQ(zip.Read("a.txt"), std::string(10'000, 'x'));

  Files::Write(file, "");
  EXPECT_THAT([&] { ZipArchive(std::make_unique<const MappedFile>(file), "empty"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("empty: not a zip file")));
  EXPECT_THAT([&] { MappedFile(folder.Path() / "missing"); }, ThrowsMessage<std::system_error>(HasSubstr("missing")));
}

/// As the picture thread decodes a bundle's pictures while the main thread reads its other entries.
TEST(ZipTest, TwoThreadsReadOneArchiveAtOnce) {
  constexpr int kReads = 2000;
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "bundle";
  const std::string names[] = {"a.txt", "b.txt"};
  std::string contents[2];
  zip_t* writing = zip_open(file.c_str(), ZIP_CREATE, nullptr);
  for (int entry = 0; entry < 2; ++entry) {
    for (int at = 0; at < 2000; ++at) contents[entry] += static_cast<char>('a' + (at * (entry + 7) + at / 13) % 26);
    zip_file_add(writing, names[entry].c_str(),
                 zip_source_buffer(writing, contents[entry].data(), contents[entry].size(), 0), 0);
  }
  ASSERT_EQ(zip_close(writing), 0);

  const ZipArchive zip(std::make_unique<const MappedFile>(file), file.string());
  std::atomic<int> wrong = 0;
  const auto readOften = [&](int entry) {
    for (int read = 0; read < kReads; ++read) {
      try {
        wrong += zip.Read(names[entry]) != contents[entry];
      } catch (const std::runtime_error&) {
        ++wrong;
      }
    }
  };
  std::thread other(readOften, 1);
  readOften(0);
  other.join();
  EXPECT_EQ(wrong, 0);
}
