#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_file;

class MappedFile;

/// A zip file in memory. Every error starts with its name. Any thread may read it, one at a time.
class ZipArchive {
 public:
  static constexpr size_t kLargestEntry = size_t{256} << 20;

  /// Throws if the bytes are not a zip.
  ZipArchive(std::string bytes, std::string name);
  /// The same for a mapped file, of which only the entries that are read, and the zip's directory, take memory.
  ZipArchive(std::unique_ptr<const MappedFile> file, std::string name);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;

  /// In the file's order. They come from outside: pass one through `Files::Inside` before using it as a path.
  std::vector<std::string> Entries() const;
  bool Contains(const std::string& entry) const;
  /// Throws if it is missing, damaged, or unpacks to more than `mostBytes`, whatever size it claims.
  std::string Read(const std::string& entry, size_t mostBytes = kLargestEntry) const;
  /// Its first `count` bytes, or all of it if it is shorter, unpacking no more than that. Throws if it is missing, or
  /// damaged within them.
  std::string ReadStart(const std::string& entry, size_t count) const;

  /// An entry unpacked a piece at a time, so that no more than a piece of it is held. The archive is read by nothing
  /// else while one is open.
  class Pieces {
   public:
    /// The next piece, or an empty one at the entry's end. Throws if the entry is damaged or unpacks to more than
    /// `mostBytes` in all.
    std::string_view Next();
    size_t Unpacked() const { return unpacked; }

   private:
    friend class ZipArchive;
    Pieces(const ZipArchive& archive, const std::string& entry, size_t mostBytes);

    const ZipArchive& archive;
    std::unique_lock<std::mutex> lock;
    std::unique_ptr<zip_file, int (*)(zip_file*)> in;
    std::string entry, piece;
    size_t mostBytes, unpacked = 0;
  };
  /// Throws if it is missing.
  Pieces ReadInPieces(const std::string& entry, size_t mostBytes = kLargestEntry) const;
  /// What the archive claims the entry unpacks to, which it may belie; zero if it is missing.
  size_t ClaimedSize(const std::string& entry) const;

 private:
  [[noreturn]] void Fail(const std::string& why) const;

  void Open(std::string_view data);

  std::string bytes, name;
  std::unique_ptr<const MappedFile> mapped;
  /// The library's archive keeps what is being read in itself, and two threads reading at once read each other's bytes.
  mutable std::mutex reading;
  /// Declared last, so that it goes before the bytes that it reads.
  std::unique_ptr<zip, void (*)(zip*)> archive;
};
