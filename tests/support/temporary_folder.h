/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it, contents
 * included, on destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>

/// A new, empty folder that is removed with this object.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp rewrites the six X's in place, so this must be a mutable string.
    std::string pattern = std::filesystem::temp_directory_path() / "velorin-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    path = pattern;
  }
  ~TemporaryFolder() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};
