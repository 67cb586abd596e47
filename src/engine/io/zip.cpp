#include "engine/io/zip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <numeric>
#include <stdexcept>

#include "engine/io/files.h"
#include "engine/io/too_large.h"

namespace {

/// The records' signatures, as they stand in the file.
constexpr std::string_view kLocalHeader = "PK\3\4", kCentralHeader = "PK\1\2", kEndRecord = "PK\5\6",
                           kZip64EndRecord = "PK\6\6", kZip64Locator = "PK\6\7";
constexpr size_t kLocalHeaderBytes = 30, kCentralHeaderBytes = 46, kEndRecordBytes = 22, kZip64EndRecordBytes = 56,
                 kZip64LocatorBytes = 20, kLongestComment = 0xFFFF;
/// The extra field that holds the 64-bit values of a record's full fields.
constexpr uint16_t kZip64Extra = 0x0001;
constexpr uint16_t kEncrypted = 1 << 0, kSizesAfterData = 1 << 3;
constexpr uint16_t kStored = 0, kDeflated = 8;
/// A field that holds this says that its value is ZIP64's.
constexpr uint64_t kFull16 = 0xFFFF, kFull32 = 0xFFFFFFFF;
/// Deflate makes at most this many bytes of one.
constexpr uint64_t kMostDeflateRatio = 1032;

/// A record's little-endian fields, read one after another. The record holds them all: its size was checked.
class Fields {
 public:
  explicit Fields(std::string_view record) : record(record) {}
  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
  uint64_t U64() { return Take(8); }
  void Skip(size_t count) { at += count; }

 private:
  uint64_t Take(size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= uint64_t{static_cast<unsigned char>(record.at(at + i))} << (8 * i);
    at += count;
    return value;
  }

  std::string_view record;
  size_t at = 0;
};

/// Puts ZIP64's values, from the extra field, in those of the fields that are full, which are given in the order that
/// they are stored there. False if it lacks one of them.
bool TakeZip64(std::string_view extra, std::initializer_list<uint64_t*> fields) {
  if (std::ranges::none_of(fields, [](const uint64_t* field) { return *field == kFull32; })) return true;
  while (extra.size() >= 4) {
    Fields head(extra);
    const uint16_t id = head.U16(), size = head.U16();
    if (size > extra.size() - 4) return false;
    std::string_view values = extra.substr(4, size);
    extra.remove_prefix(4 + size);
    if (id != kZip64Extra) continue;
    for (uint64_t* field : fields) {
      if (*field != kFull32) continue;
      if (values.size() < 8) return false;
      *field = Fields(values).U64();
      values.remove_prefix(8);
    }
    return true;
  }
  return false;
}

}  // namespace

/// One entry's bytes as they are unpacked, checked against what the directory says of them.
class ZipArchive::Unpacker {
 public:
  Unpacker(const ZipArchive& archive, const Entry& entry)
      : archive(archive), entry(entry), name(archive.NameOf(entry)) {
    if (entry.flags & kEncrypted) archive.Fail(name + " is encrypted");
    if (entry.method != kStored && entry.method != kDeflated)
      archive.Fail(name + " is packed by method " + std::to_string(entry.method) + ", which is not read here");
    packed = archive.DataOf(entry);
    bound = entry.method == kStored ? packed.size() : packed.size() * kMostDeflateRatio + 1;
    if (archive.packing.mostRatio && entry.method == kDeflated)
      bound = std::min(bound, packed.size() * archive.packing.mostRatio + archive.packing.freeBytes);
    if (entry.method == kStored && entry.compressedSize != entry.claimedSize)
      archive.Fail(name + " is damaged: it is stored, and its two sizes differ");
    if (entry.method == kDeflated && inflateInit2(&stream, -MAX_WBITS) != Z_OK)
      archive.Fail(name + " cannot be unpacked: " + (stream.msg ? stream.msg : "no memory"));
  }
  ~Unpacker() {
    if (entry.method == kDeflated) inflateEnd(&stream);
  }
  Unpacker(const Unpacker&) = delete;

  const std::string& Name() const { return name; }
  /// What it can unpack to: its claim, unless its packed bytes cannot hold so much, or the archive lets none pack so
  /// well.
  uint64_t Most() const { return std::min(entry.claimedSize, bound); }

  /// Unpacks up to `room` bytes, at least one unless it is at its end. Throws if what it unpacks belies the directory.
  size_t Unpack(char* out, size_t room) {
    room = std::min<size_t>(room, UINT_MAX);
    size_t made = 0;
    while (made == 0 && !isOver) {
      if (entry.method == kStored) {
        made = std::min(room, packed.size());
        std::memcpy(out, packed.data(), made);
        packed.remove_prefix(made);
        isOver = packed.empty();
        continue;
      }
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
      stream.avail_in = static_cast<uInt>(std::min<size_t>(packed.size(), UINT_MAX));
      stream.next_out = reinterpret_cast<Bytef*>(out);
      stream.avail_out = static_cast<uInt>(room);
      const int result = inflate(&stream, Z_NO_FLUSH);
      const size_t taken = reinterpret_cast<const char*>(stream.next_in) - packed.data();
      packed.remove_prefix(taken);
      made = reinterpret_cast<char*>(stream.next_out) - out;
      isOver = result == Z_STREAM_END;
      if (result != Z_OK && result != Z_BUF_ERROR && !isOver)
        archive.Fail(name + " is damaged: " + (stream.msg ? stream.msg : "it cannot be unpacked"));
      if (!isOver && made == 0 && taken == 0) archive.Fail(name + " is damaged: it is cut short");
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out), static_cast<uInt>(made));
    if ((unpacked += made) > entry.claimedSize) archive.Fail(name + " is damaged: it unpacks to more than it claims");
    if (unpacked > bound) archive.FailSize(name + " unpacks to more than a document packed so small could hold");
    if (isOver && unpacked < entry.claimedSize) archive.Fail(name + " is damaged: it unpacks to less than it claims");
    if (isOver && crc != entry.crc) archive.Fail(name + " is damaged: its CRC is wrong");
    return made;
  }

 private:
  const ZipArchive& archive;
  const Entry& entry;
  const std::string name;
  std::string_view packed;
  uint64_t bound = 0;
  z_stream stream{};
  uLong crc = crc32(0, nullptr, 0);
  uint64_t unpacked = 0;
  bool isOver = false;
};

ZipArchive::ZipArchive(std::string bytes, std::string name)
    : bytes(std::move(bytes)), name(std::move(name)), data(this->bytes) {
  Open();
}

ZipArchive::ZipArchive(std::unique_ptr<const MappedFile> file, std::string name)
    : name(std::move(name)), mapped(std::move(file)), data(mapped->Bytes()) {
  Open();
  // The directory is copied; each entry is read again from the file when it is asked for.
  mapped->LetPagesGo();
}

ZipArchive::~ZipArchive() = default;

void ZipArchive::Open() {
  const Directory directory = FindDirectory();
  entriesEnd = directory.start;
  ReadDirectory(directory);
  byName.resize(entries.size());
  std::iota(byName.begin(), byName.end(), 0);
  std::ranges::stable_sort(byName, {}, [this](uint32_t at) { return NameOf(entries[at]); });
}

ZipArchive::Directory ZipArchive::FindDirectory() const {
  if (data.size() < kEndRecordBytes) Fail("not a zip file");
  // The end record closes the file, but for its comment, of which it gives the length.
  const size_t earliest = data.size() - std::min(data.size(), kEndRecordBytes + kLongestComment);
  bool isCommentTooLong = false;
  for (size_t at = data.size() - kEndRecordBytes + 1; at-- > earliest;) {
    if (data.substr(at, 4) != kEndRecord) continue;
    Fields end(data.substr(at, kEndRecordBytes));
    end.Skip(4);
    const uint16_t disk = end.U16(), directoryDisk = end.U16();
    const uint64_t countHere = end.U16(), count = end.U16(), size = end.U32(), start = end.U32();
    if (at + kEndRecordBytes + end.U16() > data.size()) {
      isCommentTooLong = true;
      continue;
    }
    if (disk != 0 || directoryDisk != 0 || countHere != count) Fail("it spans several disks");
    Directory directory{.start = start, .size = size, .count = count};
    size_t recordsStart = at;
    // ZIP64's end record, which the locator before this one points to, holds what this one's full fields cannot.
    if (at >= kZip64LocatorBytes && data.substr(at - kZip64LocatorBytes, 4) == kZip64Locator) {
      Fields locator(data.substr(at - kZip64LocatorBytes, kZip64LocatorBytes));
      locator.Skip(4);
      const uint32_t recordDisk = locator.U32();
      const uint64_t recordAt = locator.U64();
      if (recordDisk != 0 || locator.U32() > 1) Fail("it spans several disks");
      const size_t locatorAt = at - kZip64LocatorBytes;
      if (locatorAt < kZip64EndRecordBytes || recordAt > locatorAt - kZip64EndRecordBytes ||
          data.substr(recordAt, 4) != kZip64EndRecord)
        Fail("its ZIP64 end record is missing");
      Fields record(data.substr(recordAt, kZip64EndRecordBytes));
      record.Skip(4 + 8 + 2 + 2);
      const uint32_t disk64 = record.U32(), directoryDisk64 = record.U32();
      const uint64_t countHere64 = record.U64();
      directory.count = record.U64();
      directory.size = record.U64();
      directory.start = record.U64();
      if (disk64 != 0 || directoryDisk64 != 0 || countHere64 != directory.count) Fail("it spans several disks");
      if ((count != kFull16 && count != directory.count) || (size != kFull32 && size != directory.size) ||
          (start != kFull32 && start != directory.start))
        Fail("its two end records disagree");
      recordsStart = recordAt;
    }
    if (directory.start > recordsStart || directory.size > recordsStart - directory.start)
      Fail("its directory runs past its end record");
    if (directory.count > directory.size / kCentralHeaderBytes) Fail("its directory is too short for its entries");
    return directory;
  }
  Fail(isCommentTooLong ? "its comment runs past the file" : "not a zip file");
}

void ZipArchive::ReadDirectory(const Directory& directory) {
  if (directory.count > UINT32_MAX) Fail("it has too many entries");
  std::string_view rest = data.substr(directory.start, directory.size);
  entries.reserve(directory.count);
  for (uint64_t i = 0; i < directory.count; ++i) {
    if (rest.size() < kCentralHeaderBytes || !rest.starts_with(kCentralHeader)) Fail("its directory is damaged");
    Fields header(rest.substr(0, kCentralHeaderBytes));
    header.Skip(4 + 2 + 2);
    Entry entry{};
    entry.flags = header.U16();
    entry.method = header.U16();
    header.Skip(4);
    entry.crc = header.U32();
    entry.compressedSize = header.U32();
    entry.claimedSize = header.U32();
    entry.nameLength = header.U16();
    const uint16_t extraLength = header.U16(), commentLength = header.U16(), disk = header.U16();
    header.Skip(2 + 4);
    entry.localHeader = header.U32();
    const size_t recordBytes = kCentralHeaderBytes + entry.nameLength + extraLength + commentLength;
    if (recordBytes > rest.size()) Fail("its directory is damaged");
    const std::string_view entryName = rest.substr(kCentralHeaderBytes, entry.nameLength);
    if (!TakeZip64(rest.substr(kCentralHeaderBytes + entry.nameLength, extraLength),
                   {&entry.claimedSize, &entry.compressedSize, &entry.localHeader}))
      Fail(std::string(entryName) + " is damaged: its ZIP64 sizes are missing");
    if (disk != 0 && disk != kFull16) Fail("it spans several disks");
    // Each entry lies before the directory, its local header whole, though whether its data fits is known only once
    // that header is read.
    if (entry.localHeader > entriesEnd || entriesEnd - entry.localHeader < kLocalHeaderBytes ||
        entry.compressedSize > entriesEnd - entry.localHeader - kLocalHeaderBytes)
      Fail(std::string(entryName) + " is damaged: it lies past the entries' end");
    if (names.size() + entry.nameLength > UINT32_MAX) Fail("its names are too long");
    entry.nameStart = static_cast<uint32_t>(names.size());
    names += entryName;
    entries.push_back(entry);
    rest.remove_prefix(recordBytes);
  }
  if (!rest.empty()) Fail("its directory is longer than its entries");
  names.shrink_to_fit();
}

const ZipArchive::Entry* ZipArchive::Find(std::string_view entry) const {
  const auto at =
      std::ranges::lower_bound(byName, entry, {}, [this](uint32_t number) { return NameOf(entries[number]); });
  return at != byName.end() && NameOf(entries[*at]) == entry ? &entries[*at] : nullptr;
}

const ZipArchive::Entry& ZipArchive::Get(const std::string& entry) const {
  const Entry* found = Find(entry);
  if (!found) Fail("there is no " + entry);
  return *found;
}

std::string_view ZipArchive::DataOf(const Entry& entry) const {
  const std::string entryName(NameOf(entry));
  // The directory saw to it that the local header lies before the directory, whole.
  const std::string_view local = data.substr(entry.localHeader, entriesEnd - entry.localHeader);
  if (!local.starts_with(kLocalHeader)) Fail(entryName + " is damaged: its local header is missing");
  Fields header(local.substr(0, kLocalHeaderBytes));
  header.Skip(4 + 2 + 2);
  const uint16_t method = header.U16();
  header.Skip(4);
  const uint32_t crc = header.U32();
  uint64_t compressedSize = header.U32(), claimedSize = header.U32();
  const uint16_t nameLength = header.U16(), extraLength = header.U16();
  const size_t dataStart = kLocalHeaderBytes + nameLength + extraLength;
  if (dataStart > local.size() || entry.compressedSize > local.size() - dataStart)
    Fail(entryName + " is damaged: it lies past the entries' end");
  // Its sizes and CRC may follow its data, in which case the local header holds nothing of them.
  if (!(entry.flags & kSizesAfterData) &&
      (!TakeZip64(local.substr(kLocalHeaderBytes + nameLength, extraLength), {&claimedSize, &compressedSize}) ||
       crc != entry.crc || compressedSize != entry.compressedSize || claimedSize != entry.claimedSize))
    Fail(entryName + " is damaged: its local header and the directory disagree");
  if (method != entry.method) Fail(entryName + " is damaged: its local header and the directory disagree");
  return local.substr(dataStart, entry.compressedSize);
}

void ZipArchive::LetPagesGo() const {
  if (mapped) mapped->LetPagesGo();
}

std::vector<std::string> ZipArchive::Entries() const {
  std::vector<std::string> all;
  all.reserve(entries.size());
  for (const Entry& entry : entries) all.emplace_back(NameOf(entry));
  return all;
}

bool ZipArchive::Contains(const std::string& entry) const { return Find(entry); }

namespace {

/// An entry's room is taken as its bytes come, never as it claims: this much at first, and then twice what it holds
/// each time it is full, but never past what the entry can unpack to.
constexpr size_t kFirstRoom = 1 << 16;

}  // namespace

std::string ZipArchive::Unpack(Unpacker& in, size_t count) const {
  const uint64_t most = std::min<uint64_t>(in.Most(), count);
  std::string all(std::min<uint64_t>(most, kFirstRoom), '\0');
  size_t filled = 0;
  for (size_t made = 1; made > 0;) {
    if (filled == all.size()) {
      if (filled == most) break;
      all.resize(std::min<uint64_t>(2 * uint64_t{filled}, most));
    }
    made = in.Unpack(all.data() + filled, all.size() - filled);
    filled += made;
  }
  all.resize(filled);
  return all;
}

std::string ZipArchive::Read(const std::string& entry, size_t mostBytes) const {
  const std::lock_guard lock(reading);
  Unpacker in(*this, Get(entry));
  std::string all = Unpack(in, mostBytes);
  // Unpacked as far as it may be: the entry should be at its end.
  char more;
  if (in.Unpack(&more, 1) != 0) FailSize(entry + " is too large");
  LetPagesGo();
  return all;
}

std::string ZipArchive::ReadStart(const std::string& entry, size_t count) const {
  const std::lock_guard lock(reading);
  Unpacker in(*this, Get(entry));
  std::string start = Unpack(in, count);
  LetPagesGo();
  return start;
}

ZipArchive::Pieces::Pieces(const ZipArchive& archive, const std::string& entry, size_t mostBytes)
    : archive(archive),
      lock(archive.reading),
      in(std::make_unique<Unpacker>(archive, archive.Get(entry))),
      mostBytes(mostBytes) {}

ZipArchive::Pieces::Pieces(Pieces&&) noexcept = default;
ZipArchive::Pieces::~Pieces() = default;

std::string_view ZipArchive::Pieces::Next() {
  constexpr size_t kPieceBytes = 1 << 16;
  piece.resize(std::clamp<uint64_t>(in->Most(), 1, kPieceBytes));
  size_t filled = 0;
  for (size_t made = 1; filled < piece.size() && made > 0; filled += made)
    made = in->Unpack(piece.data() + filled, piece.size() - filled);
  if ((unpacked += filled) > mostBytes) archive.FailSize(in->Name() + " is too large");
  archive.LetPagesGo();
  return {piece.data(), filled};
}

ZipArchive::Pieces ZipArchive::ReadInPieces(const std::string& entry, size_t mostBytes) const {
  return Pieces(*this, entry, mostBytes);
}

size_t ZipArchive::ClaimedSize(const std::string& entry) const {
  const Entry* found = Find(entry);
  return found ? found->claimedSize : 0;
}

void ZipArchive::LimitPacking(Packing limit) { packing = limit; }

size_t ZipArchive::PackedSize(const std::string& entry) const {
  const Entry* found = Find(entry);
  return found ? found->compressedSize : 0;
}

void ZipArchive::Fail(const std::string& why) const { throw std::runtime_error(name + ": " + why); }

void ZipArchive::FailSize(const std::string& why) const { throw TooLarge(name + ": " + why); }
