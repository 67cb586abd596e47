#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// A file's bytes, mapped into memory rather than read: only the parts that are looked at take memory, and the file is
/// not held open. A file that is replaced in one step, as `Files::Write` does, leaves the mapped bytes as they were;
/// one cut short while it is mapped reads as zeros where its bytes were lost, which the reader finds damaged, or, where
/// zeros read as well as any bytes, which `IsAsMapped` tells.
class MappedFile {
 public:
  /// Throws, naming the file, if it cannot be opened.
  explicit MappedFile(const std::filesystem::path& file);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view Bytes() const { return {static_cast<const char*>(start), size}; }
  /// Unmaps the pages that have been read, which the process would otherwise go on holding, however few of their bytes
  /// it used. The bytes stay as they are: a page read again comes back from the system's cache of the file.
  void LetPagesGo() const;
  /// False if the file was cut short, written over or replaced since it was mapped: what was read of it may mix what
  /// it held with zeros, or with what another program wrote.
  bool IsAsMapped() const;

 private:
  std::filesystem::path file;
  void* start = nullptr;
  size_t size = 0;
  /// The file as it was when it was mapped: its inode, and when it was last written.
  uint64_t inode = 0;
  int64_t writtenAt = 0;
};

/// Whole files. Errors are exceptions that name the file.
namespace Files {

std::string Read(const std::filesystem::path& file);
/// Nothing if it is missing or cannot be read.
std::optional<std::string> TryRead(const std::filesystem::path& file);
/// Copies a file from outside into `to`, as `Write` would, a piece at a time: a long book is never held whole. Its
/// size, or nothing, and no `to`, unless it is a regular file, not a link to one, and it stayed as it was while it was
/// read, as one that is still being written does not. Throws if `to` cannot be written.
std::optional<size_t> CopySettled(const std::filesystem::path& from, const std::filesystem::path& to,
                                  bool isPrivate = false);
/// Removes what writes that were cut short left in the folder and below it.
void RemoveUnfinishedWrites(const std::filesystem::path& folder);
/// Makes the folder, and replaces the file in one step: a kill or a full disk leaves the old one whole.
/// A private file can be read by its owner alone.
void Write(const std::filesystem::path& file, std::string_view bytes, bool isPrivate = false);

/// `folder`/`relative`, for a path that comes from outside; throws if it is empty, absolute, or has a ".." in it.
std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view relative);

}  // namespace Files
