#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class MappedFile;

/// A zip file in memory. Every error starts with its name. Any thread may read it, one at a time. Its entries are
/// stored or deflated, and neither encrypted nor on several disks; ZIP64 is read for sizes, offsets and counts past 32
/// bits.
class ZipArchive {
 public:
  static constexpr size_t kLargestEntry = size_t{256} << 20;

  /// Throws if the bytes are not a zip.
  ZipArchive(std::string bytes, std::string name);
  /// The same for a mapped file, of which only the entries that are read, and the zip's directory, take memory.
  ZipArchive(std::unique_ptr<const MappedFile> file, std::string name);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;

  /// The zip's own bytes, packed.
  size_t Size() const { return data.size(); }
  /// In the file's order. They come from outside: pass one through `Files::Inside` before using it as a path.
  std::vector<std::string> Entries() const;
  bool Contains(const std::string& entry) const;
  /// Throws if it is missing or damaged, and `TooLarge` if it unpacks to more than `mostBytes`, whatever size it
  /// claims.
  std::string Read(const std::string& entry, size_t mostBytes = kLargestEntry) const;
  /// Its first `count` bytes, or all of it if it is shorter, unpacking no more than that. Throws if it is missing, or
  /// damaged within them.
  std::string ReadStart(const std::string& entry, size_t count) const;

 private:
  class Unpacker;

 public:
  /// An entry unpacked a piece at a time, so that no more than a piece of it is held. The archive is read by nothing
  /// else while one is open.
  class Pieces {
   public:
    Pieces(Pieces&&) noexcept;
    ~Pieces();

    /// The next piece, or an empty one at the entry's end. Throws if the entry is damaged or unpacks to more than
    /// `mostBytes` in all.
    std::string_view Next();
    size_t Unpacked() const { return unpacked; }

   private:
    friend class ZipArchive;
    Pieces(const ZipArchive& archive, const std::string& entry, size_t mostBytes);

    const ZipArchive& archive;
    std::unique_lock<std::mutex> lock;
    std::unique_ptr<Unpacker> in;
    std::string piece;
    size_t mostBytes, unpacked = 0;
  };
  /// Throws if it is missing.
  Pieces ReadInPieces(const std::string& entry, size_t mostBytes = kLargestEntry) const;
  /// What the archive claims the entry unpacks to, which it may belie; zero if it is missing.
  size_t ClaimedSize(const std::string& entry) const;
  /// What it takes in the archive, packed; zero if it is missing.
  size_t PackedSize(const std::string& entry) const;

  /// How well an entry may pack: past `freeBytes`, one that unpacks to more than `mostRatio` times its packed bytes
  /// is refused as it unpacks. Deflate packs a run of one byte a thousand times over; no text or markup packs a
  /// hundredth as well, but a bomb does. Zero lets every entry unpack as far as deflate can.
  struct Packing {
    uint64_t mostRatio = 0, freeBytes = 0;
  };
  void LimitPacking(Packing limit);

 private:
  /// What the central directory says of an entry. The sizes and the offset are ZIP64's where the record's own are full.
  struct Entry {
    uint64_t compressedSize, claimedSize, localHeader;
    uint32_t nameStart, crc;
    uint16_t nameLength, method, flags;
  };

  [[noreturn]] void Fail(const std::string& why) const;
  /// What is refused for its size, not its damage, throws `TooLarge`.
  [[noreturn]] void FailSize(const std::string& why) const;

  void Open();
  /// Where the central directory starts, how long it is and how many entries it holds, from the end records.
  struct Directory {
    uint64_t start, size, count;
  };
  Directory FindDirectory() const;
  void ReadDirectory(const Directory& directory);
  std::string_view NameOf(const Entry& entry) const {
    return std::string_view(names).substr(entry.nameStart, entry.nameLength);
  }
  /// The first entry of that name in the file's order, or null.
  const Entry* Find(std::string_view entry) const;
  const Entry& Get(const std::string& entry) const;
  std::string_view DataOf(const Entry& entry) const;
  void LetPagesGo() const;
  /// Up to `count` of the entry's bytes, in room that grows as they come.
  std::string Unpack(Unpacker& in, size_t count) const;

  std::string bytes, name;
  std::unique_ptr<const MappedFile> mapped;
  std::string_view data;
  /// Where the entries end: none lies in the directory or past it.
  uint64_t entriesEnd = 0;
  /// All the entries' names, one after another, and the entries in the file's order.
  std::string names;
  std::vector<Entry> entries;
  /// The entries' numbers in the order of their names, the file's order among equal ones.
  std::vector<uint32_t> byName;
  Packing packing;
  /// One entry is unpacked at a time: each lets the mapped file's pages go once it is read.
  mutable std::mutex reading;
};
