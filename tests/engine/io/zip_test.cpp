/*
 * Tests the zip reader against archives built field by field, so that a chosen field can be made
 * to lie. Deflated and Stored make a Member, Write lays members out as local headers, data,
 * directory and end record, and Patch overwrites a field of the finished bytes. Refusal reads a
 * zip's entries both whole and in pieces and gives back the error, which holds the two ways of
 * reading to the same answer. One test also hands its zips to libzip, to show that writer and
 * reader do not merely share a mistake.
 */
#include "engine/io/zip.h"

#include <gmock/gmock.h>
#include <zip.h>
#include <zlib.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "tests/support/allocations.h"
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

/// `value` in `bytes` little-endian bytes.
std::string Le(uint64_t value, int bytes) {
  std::string out;
  // Lowest byte first: Le(0x1234, 4) gives 34 12 00 00. Shifting a 64-bit value by 64 or more is
  // undefined, so bytes past the eighth are plain zeros, which Write uses for runs of 10 and 12
  // empty bytes.
  for (int at = 0; at < bytes; ++at) out += static_cast<char>(at < 8 ? value >> (8 * at) : 0);
  return out;
}

// Le gives exactly `bytes` bytes, so the zip keeps its length and its other offsets still hold.
void Patch(std::string& zip, size_t at, uint64_t value, int bytes) { zip.replace(at, bytes, Le(value, bytes)); }

uint64_t Field(const std::string& zip, size_t at, int bytes) {
  uint64_t value = 0;
  // Without the cast to unsigned char, a byte such as 0xFF could be widened as a negative number
  // and fill the upper bits.
  for (int i = 0; i < bytes; ++i) value |= uint64_t{static_cast<unsigned char>(zip[at + i])} << (8 * i);
  return value;
}

// In a 4-byte size or offset this value means that the real one is in the ZIP64 extra field.
constexpr uint64_t kFull = 0xFFFFFFFF;

/// An entry as a test writes it, field by field, so that any field may lie.
struct Member {
  // `packed` is written as it stands; its true length decides where the next bytes fall but fills
  // no size field.
  std::string name, packed;
  // Method 8 is deflate and 0 is stored. Of the flags, bit 0 marks an encrypted entry and bit 3
  // sizes that follow the data.
  uint16_t method = 8, flags = 0;
  uint32_t crc = 0;
  // What the headers say of the packed and the unpacked size, true or not.
  uint64_t compressed = 0, claimed = 0;
  /// What its local header claims, where that is not the directory's claim.
  std::optional<uint64_t> localClaimed;
  /// Its sizes and its offset are in ZIP64's extra fields.
  bool isZip64 = false;
};

Member Deflated(const std::string& name, const std::string& text) {
  z_stream stream{};
  // Negative window bits give raw deflate, without zlib's header and checksum, which is what a zip
  // entry holds.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound is the most the text can take, so one call with Z_FINISH completes the stream,
  // and the string is then cut to total_out. An empty text still packs to a few bytes, so its two
  // sizes differ.
  std::string packed(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = text.size();
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = packed.size();
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  // A zip's CRC is that of the unpacked text, not of the packed bytes.
  const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(text.data()), text.size());
  return {.name = name, .packed = packed, .crc = crc, .compressed = packed.size(), .claimed = text.size()};
}

Member Stored(const std::string& name, const std::string& text) {
  const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(text.data()), text.size());
  return {.name = name, .packed = text, .method = 0, .crc = crc, .compressed = text.size(), .claimed = text.size()};
}

/// A zip of these members, with ZIP64's end records, whose locator lies just before the end record, if asked for.
std::string Write(const std::vector<Member>& members, bool isZip64 = false) {
  std::string entries, directory;
  for (const Member& member : members) {
    // The offset is taken before the entry is appended, so it is where this local header begins.
    const uint64_t offset = entries.size(), localClaimed = member.localClaimed.value_or(member.claimed);
    const auto field = [&](uint64_t value) { return Le(member.isZip64 ? kFull : value, 4); };
    // Extra field 1 is ZIP64's: an id, a length, then 8-byte values. The local header carries two,
    // 16 bytes; the directory adds the offset, 24 bytes. The unpacked size comes before the packed
    // one, the reverse of the 4-byte fields.
    const std::string localExtra =
                          member.isZip64 ? Le(1, 2) + Le(16, 2) + Le(localClaimed, 8) + Le(member.compressed, 8) : "",
                      extra = member.isZip64 ? Le(1, 2) + Le(24, 2) + Le(member.claimed, 8) + Le(member.compressed, 8) +
                                                   Le(offset, 8)
                                             : "";
    // Both headers share this run: version needed (45, for ZIP64), flags, method, and an empty
    // time and date.
    const std::string common = Le(45, 2) + Le(member.flags, 2) + Le(member.method, 2) + Le(0, 4);
    const std::string sizes = Le(member.crc, 4) + field(member.compressed) + field(localClaimed);
    // Sizes after the data follow it, and the local header holds nothing of them.
    const bool isAfter = member.flags & (1 << 3);
    // The fixed part is 30 bytes: 4 of signature, 10 in common, 12 of CRC and sizes, and two
    // lengths of 2.
    entries += "PK\3\4" + common + (isAfter ? Le(0, 12) : sizes) + Le(member.name.size(), 2) +
               Le(localExtra.size(), 2) + member.name + localExtra + member.packed +
               (isAfter ? "PK\7\x08" + sizes : "");
    // The fixed part is 46 bytes. The ten zeros are the comment's length, the disk and the two
    // attribute fields.
    directory += "PK\1\2" + Le(45, 2) + common + Le(member.crc, 4) + field(member.compressed) + field(member.claimed) +
                 Le(member.name.size(), 2) + Le(extra.size(), 2) + Le(0, 2 + 2 + 2 + 4) + field(offset) + member.name +
                 extra;
  }
  const uint64_t count = members.size(), size = directory.size(), start = entries.size();
  std::string zip = entries + directory;
  if (isZip64) {
    const uint64_t recordAt = zip.size();
    // The record's own length, 44, leaves out its first 12 bytes: 2 + 2 + 8 + 4 times 8.
    zip += "PK\6\6" + Le(44, 8) + Le(45, 2) + Le(45, 2) + Le(0, 8) + Le(count, 8) + Le(count, 8) + Le(size, 8) +
           Le(start, 8);
    zip += "PK\6\7" + Le(0, 4) + Le(recordAt, 8) + Le(1, 4);
  }
  const auto field = [&](uint64_t value, int bytes) {
    // All ones send the reader to the ZIP64 record: 65,535 in the 2-byte counts, 0xFFFFFFFF in the
    // 4-byte size and start.
    return Le(isZip64 ? (uint64_t{1} << 8 * bytes) - 1 : value, bytes);
  };
  return zip + "PK\5\6" + Le(0, 4) + field(count, 2) + field(count, 2) + field(size, 4) + field(start, 4) + Le(0, 2);
}

/// Where the end record's fields lie.
constexpr size_t kEndRecord = 22, kDisk = 4, kCountHere = 8, kCount = 10, kDirectorySize = 12, kDirectoryStart = 16,
                 kComment = 20;
/// Where the fields of the directory's first record lie, from its start.
constexpr size_t kCompressedSize = 20, kLocalHeader = 42;

/// What reading every entry of the zip, whole and in pieces, threw, the same both ways; "read" if nothing did.
std::string Refusal(const std::string& bytes) {
  const auto readAll = [&](bool isInPieces) -> std::string {
    // The archive is opened inside the try, since a zip may be refused before an entry is read.
    try {
      const ZipArchive zip(bytes, "bad.zip");
      for (const std::string& entry : zip.Entries()) {
        // SIZE_MAX lifts the caller's limit, so that a refusal comes from what the zip says and
        // holds, not from its size.
        if (!isInPieces) zip.Read(entry, SIZE_MAX);
        if (!isInPieces) continue;
        ZipArchive::Pieces pieces = zip.ReadInPieces(entry, SIZE_MAX);
        while (!pieces.Next().empty()) {
        }
      }
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "read";
  };
  const std::string whole = readAll(false), inPieces = readAll(true);
  // Differing answers are joined into a text that matches no expected refusal, so the check fails
  // and shows both.
  return whole == inPieces ? whole : whole + " but in pieces " + inPieces;
}

}  // namespace

TEST(ZipTest, ReadingIsBoundedAndErrorsNameTheFile) {
  std::string bytes = SmallZip();
  const ZipArchive zip(bytes, "book.epub");
  EXPECT_THAT(zip.Entries(), testing::ElementsAre("a.txt"));
  EXPECT_EQ(zip.Read("a.txt"), std::string(10'000, 'x'));
  // A limit one byte below the entry's 10,000 refuses it whole, whereas ReadStart stops at its
  // count or at the entry's end without an error.
  EXPECT_THAT([&] { zip.Read("a.txt", 9'999); },
              ThrowsMessage<std::runtime_error>(HasSubstr("book.epub: a.txt is too large")));
  EXPECT_THROW(zip.Read("b.txt"), std::runtime_error);
  EXPECT_EQ(zip.ReadStart("a.txt", 24), std::string(24, 'x'));
  EXPECT_EQ(zip.ReadStart("a.txt", 20'000), std::string(10'000, 'x'));
  EXPECT_THROW(zip.ReadStart("b.txt", 24), std::runtime_error);

  EXPECT_THROW(ZipArchive("", "empty"), std::runtime_error);
  // The end record lies at the tail, so the first half of the file has none.
  EXPECT_THROW(ZipArchive(bytes.substr(0, bytes.size() / 2), "cut off"), std::runtime_error);
  // The local header's 30 bytes and the name's 5 come first, so byte 50 is past both.
  constexpr size_t kInsideTheData = 50;
  bytes[kInsideTheData] ^= 1;
  EXPECT_THROW(ZipArchive(bytes, "damaged").Read("a.txt"), std::runtime_error);
}

TEST(ZipTest, AMappedFileReadsAsItWasWhenMappedEvenOnceReplaced) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "bundle";
  Files::Write(file, SmallZip());
  const ZipArchive zip(std::make_unique<const MappedFile>(file), file.string());
  // The archive holds the file that had this name when it was mapped, so giving the name new
  // contents must not reach it.
  Files::Write(file, "no longer a zip");
  EXPECT_EQ(zip.Read("a.txt"), std::string(10'000, 'x'));

  // The expected error is the archive's own, so MappedFile has to accept a file of no bytes.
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
    // The factor differs by entry, 7 and 8, so the texts differ from the second letter on ('h' and
    // 'i') and bytes mixed up between the threads would show.
    for (int at = 0; at < 2000; ++at) contents[entry] += static_cast<char>('a' + (at * (entry + 7) + at / 13) % 26);
    // libzip reads the buffer only in zip_close, so `contents` must stay alive and unchanged until
    // then. The 0 after the size keeps libzip from freeing it.
    zip_file_add(writing, names[entry].c_str(),
                 zip_source_buffer(writing, contents[entry].data(), contents[entry].size(), 0), 0);
  }
  ASSERT_EQ(zip_close(writing), 0);

  const ZipArchive zip(std::make_unique<const MappedFile>(file), file.string());
  std::atomic<int> wrong = 0;
  const auto readOften = [&](int entry) {
    for (int read = 0; read < kReads; ++read) {
      // An exception that left the second thread's function would end the whole process, so a
      // failed read is counted instead.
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

TEST(ZipTest, ReadsWhatZipWritersWrite) {
  const std::string text = "第一章 " + std::string(5'000, 'x') + "。";
  Member descriptor = Deflated("later.txt", text);
  // Write now leaves the local header's CRC and sizes zero and puts them after the data, so only
  // the directory tells the reader beforehand how long the entry is.
  descriptor.flags = 1 << 3;
  Member big = Deflated("big.txt", text);
  big.isZip64 = true;
  const struct {
    const char* what;
    std::string zip;
  } kZips[] = {
      {"deflated, stored and empty",
       Write({Deflated("b.txt", text), Stored("a.txt", text), Stored("empty", ""), Deflated("nothing", "")})},
      {"sizes after the data", Write({Stored("b.txt", text), descriptor})},
      {"ZIP64", Write({Stored("a.txt", text), big}, true)},
      {"a comment",
       [&] {
         std::string zip = Write({Stored("a.txt", text)});
         // The comment's length must match the five bytes of "notes" added behind it. The end
         // record is then no longer the last 22 bytes, and the reader has to search for it.
         Patch(zip, zip.size() - kEndRecord + kComment, 5, 2);
         return zip + "notes";
       }()},
  };
  for (const auto& [what, bytes] : kZips) {
    SCOPED_TRACE(what);
    // The writer's own check: another reader takes its zips as they are.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    zip_t* other = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    EXPECT_NE(other, nullptr);
    // An opened archive owns its source and frees it when discarded; after a failed open the
    // source is still the caller's to free.
    if (other) zip_discard(other);
    if (!other) zip_source_free(source);
    const ZipArchive zip(bytes, "good.zip");
    for (const std::string& entry : zip.Entries()) {
      const std::string expected = entry == "empty" || entry == "nothing" ? "" : text;
      EXPECT_EQ(zip.Read(entry), expected) << entry;
      EXPECT_EQ(zip.ClaimedSize(entry), expected.size());
      // Nine bytes are the three characters of 第一章, at three bytes each; the empty entries give an
      // empty start.
      EXPECT_EQ(zip.ReadStart(entry, 9), expected.substr(0, 9));
      std::string pieces;
      ZipArchive::Pieces in = zip.ReadInPieces(entry);
      // An empty piece marks the end, and each piece is copied before the next is asked for.
      for (std::string_view piece; !(piece = in.Next()).empty();) pieces += piece;
      EXPECT_EQ(pieces, expected);
    }
  }
}

TEST(ZipTest, FindsEntriesByNameTheFirstOfTwoInTheFilesOrder) {
  const ZipArchive zip(Write({Stored("c", "1"), Stored("a", "2"), Stored("b/c", "3"), Stored("a", "4")}), "twice.zip");
  // Both entries named "a" stay listed, in the order written and not sorted, though a read by name
  // reaches only the first.
  EXPECT_THAT(zip.Entries(), testing::ElementsAre("c", "a", "b/c", "a"));
  EXPECT_EQ(zip.Read("a"), "2");
  EXPECT_EQ(zip.Read("b/c"), "3");
  EXPECT_TRUE(zip.Contains("c"));
  // "b" is only the folder part of "b/c" and has no entry of its own.
  EXPECT_FALSE(zip.Contains("b"));
  // Asking the size of an unknown name gives 0, while reading it throws.
  EXPECT_EQ(zip.ClaimedSize("d"), 0);
  EXPECT_THAT([&] { zip.ReadInPieces("d"); }, ThrowsMessage<std::runtime_error>(HasSubstr("twice.zip: there is no d")));
}

/// More entries than the end record can count, which only ZIP64's end record holds.
TEST(ZipTest, ReadsADirectoryOfMoreEntriesThanTheEndRecordCounts) {
  // A 2-byte count ends at 65,535.
  constexpr int kEntries = 70'000;
  std::vector<Member> members;
  for (int entry = 0; entry < kEntries; ++entry)
    members.push_back(Stored(std::to_string(entry), std::to_string(entry * 7)));
  const ZipArchive zip(Write(members, true), "many.zip");
  EXPECT_EQ(zip.Entries().size(), kEntries);
  EXPECT_EQ(zip.Read("69999"), std::to_string(69'999 * 7));
  EXPECT_EQ(zip.Read("0"), "0");
}

TEST(ZipTest, RefusesLyingAndDamagedZipsWithoutBelievingTheirClaims) {
  const std::string text = "页" + std::string(10'000, 'y');
  const Member good = Deflated("a.txt", text);
  // Changes the member before it is written, so the offsets and the directory's size still fit
  // around the lie; `patched` changes one field of a finished zip.
  const auto lying = [&](const std::function<void(Member&)>& lie) {
    Member member = good;
    lie(member);
    return Write({member});
  };
  // A patch of the end record's field, or of the directory's first record's.
  const auto patched = [&](size_t field, uint64_t value, int bytes, bool inDirectory = false) {
    std::string zip = Write({good});
    const size_t end = zip.size() - kEndRecord;
    // A directory field is found through the end record: its 4 bytes at offset 16 say where the
    // directory starts, and `field` counts from there.
    Patch(zip, inDirectory ? Field(zip, end + kDirectoryStart, 4) + field : end + field, value, bytes);
    return zip;
  };
  const std::string zip64 = Write({good}, true);
  // The locator is 20 bytes: signature 4, disk 4, the record's offset 8, number of disks 4.
  const size_t locator = zip64.size() - kEndRecord - 20;
  // `refusal` is the whole message after the file's name, so a lie caught by another check than
  // its own fails the test.
  const struct {
    const char* what;
    std::string zip;
    const char* refusal;
  } kLies[] = {
      {"no end record", Write({good}).substr(0, Write({good}).size() - kEndRecord), "not a zip file"},
      {"a comment longer than the file", patched(kComment, 100, 2), "its comment runs past the file"},
      {"a directory past the file", patched(kDirectoryStart, 1 << 30, 4), "its directory runs past its end record"},
      {"a directory over its end record",
       patched(kDirectorySize, Field(Write({good}), Write({good}).size() - 10, 4) + 1, 4),
       "its directory runs past its end record"},
      {"more entries than its directory holds",
       [&] {
         // Both counts say 1000, so they agree and only the directory's size tells against them:
         // 1000 records need at least 46,000 bytes, and it has 46 + 5 = 51.
         std::string zip = patched(kCount, 1000, 2);
         Patch(zip, zip.size() - kEndRecord + kCountHere, 1000, 2);
         return zip;
       }(),
       "its directory is too short for its entries"},
      {"several disks", patched(kDisk, 1, 2), "it spans several disks"},
      {"a directory longer than its entries",
       [&] {
         // Two records of 51 bytes are there but only one is counted, which leaves 51 bytes over.
         std::string zip = Write({good, good});
         Patch(zip, zip.size() - kEndRecord + kCountHere, 1, 2);
         Patch(zip, zip.size() - kEndRecord + kCount, 1, 2);
         return zip;
       }(),
       "its directory is longer than its entries"},
      {"a local header past the entries", patched(kLocalHeader, 1 << 20, 4, true),
       "a.txt is damaged: it lies past the entries' end"},
      {"data past the entries", patched(kCompressedSize, 1 << 20, 4, true),
       "a.txt is damaged: it lies past the entries' end"},
      {"a local header out of place", patched(kLocalHeader, 1, 4, true),
       "a.txt is damaged: its local header is missing"},
      {"a local header of another size", lying([](Member& m) { m.localClaimed = m.claimed + 1; }),
       "a.txt is damaged: its local header and the directory disagree"},
      {"full sizes without ZIP64's", patched(kCompressedSize, kFull, 4, true),
       "a.txt is damaged: its ZIP64 sizes are missing"},
      {"a bomb", lying([](Member& m) { m.claimed = 100; }), "a.txt is damaged: it unpacks to more than it claims"},
      // Read with no limit, it would not fit in memory, were it believed.
      {"a claim far past its data", lying([](Member& m) {
         // The local header repeats this claim, so the two agree; ZIP64 is needed because 2^62
         // does not fit in 4 bytes.
         m.claimed = uint64_t{1} << 62;
         m.isZip64 = true;
       }),
       "a.txt is damaged: it unpacks to less than it claims"},
      {"a wrong CRC", lying([](Member& m) { m.crc ^= 1; }), "a.txt is damaged: its CRC is wrong"},
      {"cut short", lying([](Member& m) {
         // The data is cut along with its size, so the headers are right about the packed bytes
         // and only the deflate stream lacks its end.
         m.compressed = m.packed.size() / 2;
         m.packed.resize(m.compressed);
       }),
       "a.txt is damaged: it is cut short"},
      {"not deflate", lying([](Member& m) { m.packed = std::string(m.packed.size(), '\xFF'); }),
       "a.txt is damaged: invalid block type"},
      {"stored, of two sizes", lying([&](Member& m) {
         m = Stored("a.txt", text);
         // The text is 10,003 bytes, 页 taking three. Both headers now claim 10,004 and so agree,
         // but stored data cannot unpack to another size than it has.
         ++m.claimed;
         m.localClaimed = m.claimed;
       }),
       "a.txt is damaged: it is stored, and its two sizes differ"},
      {"encrypted", lying([](Member& m) { m.flags = 1; }), "a.txt is encrypted"},
      {"another method", lying([](Member& m) { m.method = 12; }),
       "a.txt is packed by method 12, which is not read here"},
      {"a ZIP64 locator that points nowhere",
       [&] {
         std::string zip = zip64;
         // Eight bytes in, past the signature and the disk, is the offset of the ZIP64 end record.
         Patch(zip, locator + 8, 12345, 8);
         return zip;
       }(),
       "its ZIP64 end record is missing"},
      {"two end records that disagree",
       [&] {
         std::string zip = zip64;
         // A count of 2 is a real value and not the 65,535 that defers to ZIP64, whose own record
         // says 1.
         Patch(zip, zip.size() - kEndRecord + kCountHere, 2, 2);
         Patch(zip, zip.size() - kEndRecord + kCount, 2, 2);
         return zip;
       }(),
       "its two end records disagree"},
  };
  for (const auto& [what, bytes, refusal] : kLies) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Refusal(bytes), std::string("bad.zip: ") + refusal);
  }
  // The same member without a lie is read, so the refusals above are due to the changes alone.
  EXPECT_EQ(Refusal(Write({good})), "read");
}

namespace {

// An entry's room grows with what it unpacks, whatever it claims: a claim of a gigabyte over a few kilobytes of data
// costs those kilobytes. And an archive that limits how well its entries may pack refuses one that packs better.
TEST(ZipTest, AnEntryTakesRoomAsItsBytesComeNotAsItClaims) {
  std::string text;
  // Scrambled letters keep the text from packing as well as a run of one letter would. The
  // unsigned product wraps at 2^32 by definition, so the text is the same in every run: 'a', then
  // 12,345 % 26 = 21, 'v'.
  for (uint32_t i = 0; text.size() < 50'000; i = i * 1'103'515'245 + 12'345) text += static_cast<char>('a' + i % 26);
  Member claiming = Deflated("a.txt", text);
  claiming.claimed = uint64_t{1} << 30;
  const ZipArchive archive(Write({claiming}), "bad.zip");
#ifdef VELORIN_SANITIZED
  Allocations allocations;
  allocations.Reset();
#endif
  EXPECT_THAT([&] { archive.Read("a.txt"); },
              ThrowsMessage<std::runtime_error>("bad.zip: a.txt is damaged: it unpacks to less than it claims"));
#ifdef VELORIN_SANITIZED
  // Four times the text is about 200,000 bytes, far below the 2^30 claimed, yet leaves room for a
  // buffer that grows by copying.
  EXPECT_LT(allocations.MostSinceReset(), 4 * text.size());
#endif

  ZipArchive packed(Write({Deflated("a.txt", std::string(1 << 20, 'x')), Deflated("b.txt", text)}), "book.zip");
  // A run of 1,048,576 equal letters packs to roughly a thousandth, far past 20 to 1 and past the
  // 65,536 of freeBytes. b.txt, at 50,000 bytes, is below that figure.
  packed.LimitPacking({.mostRatio = 20, .freeBytes = 1 << 16});
  EXPECT_THAT(
      [&] { packed.Read("a.txt"); },
      ThrowsMessage<std::runtime_error>("book.zip: a.txt unpacks to more than a document packed so small could hold"));
  EXPECT_EQ(packed.Read("b.txt"), text);
}

}  // namespace
