#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

namespace fs = std::filesystem;

/// A fault in the content, worded as a compiler would: "file:line: error: what".
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& place, const std::string& what) : runtime_error(place + ": error: " + what) {}
};

/// "file:line" of an offset in the file's text.
std::string PlaceOf(const fs::path& file, std::string_view text, size_t offset);
std::string Lower(std::string text);

std::string ReadFile(const fs::path& file);
/// Whole or not at all, so that a running app or another packer never meets half a file.
void WriteFile(const fs::path& file, std::string_view bytes);
/// Holds a folder for this process alone, waiting while another holds it: two builds started at once both pack the same
/// folder, and each would take the other's drafts for obsolete files. Creates the folder if it is missing.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder);
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

 private:
  const int descriptor;
};

/// Every file in and below a folder, sorted.
std::vector<fs::path> FilesBelow(const fs::path& folder);

std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);

/// Runs a program, with no shell, on `input` and returns what it prints. Throws with its complaint if it fails.
std::string RunProgram(const std::vector<std::string>& arguments, std::string_view input = {});

}  // namespace pack
