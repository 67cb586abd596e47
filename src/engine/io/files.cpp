#include "engine/io/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& file) { throw std::system_error(errno, std::generic_category(), file.string()); }

}  // namespace

std::string Files::Read(const fs::path& file) {
  std::string bytes(fs::file_size(file), 0);
  const std::unique_ptr<FILE, int (*)(FILE*)> stream(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!stream || std::fread(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size()) Fail(file);
  return bytes;
}

std::optional<std::string> Files::TryRead(const fs::path& file) try {
  return Read(file);
} catch (const std::system_error&) {
  return std::nullopt;
}

void Files::Write(const fs::path& file, std::string_view bytes, bool isPrivate) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::string temporary = file.parent_path() / ".writing-XXXXXX";
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) Fail(file);
  for (ssize_t count; !bytes.empty() && (count = write(descriptor, bytes.data(), bytes.size())) > 0;)
    bytes.remove_prefix(count);
  if (close(descriptor) != 0 || !bytes.empty() || std::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    Fail(file);
  }
  if (!isPrivate) fs::permissions(file, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
}

fs::path Files::Inside(const fs::path& folder, std::string_view relative) {
  const fs::path path(relative);
  if (path.empty() || path.is_absolute() || relative.find('\0') != relative.npos ||
      std::ranges::count(path, "..") > 0) {
    throw std::invalid_argument("\"" + path.string() + "\" leaves its folder");
  }
  return folder / path;
}
