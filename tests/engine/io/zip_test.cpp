#include "engine/io/zip.h"

#include <gmock/gmock.h>

#include "engine/io/crypto.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(ZipTest, ReadingIsBoundedAndErrorsNameTheFile) {
  // One entry, "a.txt", of 10,000 times "x".
  std::string bytes = Crypto::FromBase64(
                          "UEsDBBQAAAAIAAAAIQCjpFUNGwAAABAnAAAFAAAAYS50eHTtwQENAAAAwqDaj28ON6AAAAAA"
                          "AAAAAADg3wBQSwECFAMUAAAACAAAACEAo6RVDRsAAAAQJwAABQAAAAAAAAAAAAAAgAEAAAAA"
                          "YS50eHRQSwUGAAAAAAEAAQAzAAAAPgAAAAAA")
                          .value();
  const ZipArchive zip(bytes, "book.epub");
  EXPECT_THAT(zip.Entries(), testing::ElementsAre("a.txt"));
  EXPECT_EQ(zip.Read("a.txt"), std::string(10'000, 'x'));
  EXPECT_THAT([&] { zip.Read("a.txt", 9'999); },
              ThrowsMessage<std::runtime_error>(HasSubstr("book.epub: a.txt is too large")));
  EXPECT_THROW(zip.Read("b.txt"), std::runtime_error);

  EXPECT_THROW(ZipArchive("", "empty"), std::runtime_error);
  EXPECT_THROW(ZipArchive(bytes.substr(0, bytes.size() / 2), "cut off"), std::runtime_error);
  constexpr size_t kInsideTheData = 50;
  bytes[kInsideTheData] ^= 1;
  EXPECT_THROW(ZipArchive(bytes, "damaged").Read("a.txt"), std::runtime_error);
}
