#pragma once

#include <memory>
#include <string>
#include <vector>

struct zip;

/// A zip file in memory. Every error starts with its name.
class ZipArchive {
 public:
  static constexpr size_t kLargestEntry = size_t{256} << 20;

  /// Throws if the bytes are not a zip.
  ZipArchive(std::string bytes, std::string name);
  ZipArchive(const ZipArchive&) = delete;

  /// In the file's order. They come from outside: pass one through `Files::Inside` before using it as a path.
  std::vector<std::string> Entries() const;
  bool Contains(const std::string& entry) const;
  /// Throws if it is missing, damaged, or unpacks to more than `mostBytes`, whatever size it claims.
  std::string Read(const std::string& entry, size_t mostBytes = kLargestEntry) const;

 private:
  [[noreturn]] void Fail(const std::string& why) const;

  std::string bytes, name;
  std::unique_ptr<zip, void (*)(zip*)> archive;
};
