#include "engine/io/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUnfinishedPrefix = ".writing-";

[[noreturn]] void Fail(const fs::path& file) { throw std::system_error(errno, std::generic_category(), file.string()); }

int64_t WrittenAt(const struct stat& status) {
  return int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
}

bool IsSame(const struct stat& before, const struct stat& after) {
  return before.st_ino == after.st_ino && before.st_size == after.st_size &&
         before.st_mtim.tv_sec == after.st_mtim.tv_sec && before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

/// Copies an open regular file into another, a piece at a time: false unless its size and time are the same after
/// reading as before.
bool CopyWhileSettled(int from, const fs::path& original, int to, const fs::path& copy) {
  constexpr size_t kPiece = 1 << 20;
  struct stat before{};
  if (fstat(from, &before) != 0 || !S_ISREG(before.st_mode)) return false;
  const std::unique_ptr<char[]> piece(new char[kPiece]);
  off_t copied = 0;
  for (ssize_t count; (count = read(from, piece.get(), kPiece)) > 0; copied += count) {
    for (ssize_t written = 0, more; written < count; written += more) {
      if ((more = write(to, piece.get() + written, count - written)) <= 0) Fail(copy);
    }
  }
  struct stat after{};
  return copied == before.st_size && stat(original.c_str(), &after) == 0 && IsSame(before, after);
}

/// Makes the folder, and replaces the file in one step with what `fill` writes, if it says so.
bool Replace(const fs::path& file, bool isPrivate, const std::function<bool(int descriptor)>& fill) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::string temporary = file.parent_path() / (std::string(kUnfinishedPrefix) + "XXXXXX");
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) Fail(file);
  bool isFilled = false;
  try {
    isFilled = fill(descriptor);
  } catch (...) {
    close(descriptor);
    unlink(temporary.c_str());
    throw;
  }
  if (close(descriptor) != 0 || (isFilled && std::rename(temporary.c_str(), file.c_str()) != 0)) {
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    Fail(file);
  }
  if (!isFilled) return unlink(temporary.c_str()), false;
  if (!isPrivate) fs::permissions(file, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
  return true;
}

/// A file cut short while it is mapped faults where its lost pages are read, which would end the app. The handler of
/// that fault maps zeros in their place, from the page that faulted to the mapping's end, and the reading goes on:
/// what the reader then finds is damaged, and said so. It can reach only what is static, so the mappings' ranges are
/// kept here; a fault outside them is the system's to handle.
struct MappedRange {
  std::atomic<uintptr_t> start{0}, end{0};
};

class CutFileGuard {
 public:
  static void Add(const void* start, size_t size) {
    static const bool isInstalled = Install();
    (void)isInstalled;
    for (MappedRange& range : ranges) {
      uintptr_t free = 0;
      if (range.start.compare_exchange_strong(free, 1)) {
        range.end = reinterpret_cast<uintptr_t>(start) + size;
        range.start = reinterpret_cast<uintptr_t>(start);
        return;
      }
    }
  }
  static void Remove(const void* start) {
    for (MappedRange& range : ranges) {
      if (range.start == reinterpret_cast<uintptr_t>(start)) range.start = 0;
    }
  }

 private:
  /// Far more books than are ever open at once.
  static constexpr int kMostRanges = 64;
  static inline MappedRange ranges[kMostRanges];
  static inline struct sigaction previous{};
  static inline uintptr_t pageSize = 0;

  static bool Install() {
    pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action{};
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previous);
    return true;
  }

  static void OnFault(int, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (const MappedRange& range : ranges) {
      const uintptr_t start = range.start, end = range.end;
      if (start <= 1 || address < start || address >= end) continue;
      const uintptr_t page = address & ~(pageSize - 1);
      if (mmap(reinterpret_cast<void*>(page), end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
          MAP_FAILED)
        return;
    }
    // Not a mapped file's: the fault happens again, and is handled as it would have been.
    sigaction(SIGBUS, &previous, nullptr);
  }
};

}  // namespace

MappedFile::MappedFile(const fs::path& file) : file(file) {
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status{};
  if (descriptor < 0 || fstat(descriptor, &status) != 0) {
    const int error = errno;
    if (descriptor >= 0) close(descriptor);
    errno = error;
    Fail(file);
  }
  size = static_cast<size_t>(status.st_size);
  inode = status.st_ino;
  writtenAt = WrittenAt(status);
  // An empty file has nothing to map.
  void* mapped = size ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0) : nullptr;
  const int error = errno;
  close(descriptor);
  if (mapped == MAP_FAILED) {
    errno = error;
    Fail(file);
  }
  start = mapped;
  if (start) CutFileGuard::Add(start, size);
}

MappedFile::~MappedFile() {
  if (!start) return;
  CutFileGuard::Remove(start);
  munmap(start, size);
}

void MappedFile::LetPagesGo() const {
  if (start) madvise(start, size, MADV_DONTNEED);
}

bool MappedFile::IsAsMapped() const {
  struct stat status{};
  return stat(file.c_str(), &status) == 0 && status.st_ino == inode && static_cast<size_t>(status.st_size) == size &&
         WrittenAt(status) == writtenAt;
}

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

std::optional<size_t> Files::CopySettled(const fs::path& from, const fs::path& to, bool isPrivate) {
  const int descriptor = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return std::nullopt;
  bool isCopied = false;
  try {
    isCopied = Replace(to, isPrivate, [&](int into) { return CopyWhileSettled(descriptor, from, into, to); });
  } catch (...) {
    close(descriptor);
    throw;
  }
  close(descriptor);
  if (!isCopied) return std::nullopt;
  return fs::file_size(to);
}

void Files::RemoveUnfinishedWrites(const fs::path& folder) {
  std::error_code error;
  std::vector<fs::path> unfinished;
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().filename().string().starts_with(kUnfinishedPrefix)) unfinished.push_back(entry->path());
  }
  for (const fs::path& file : unfinished) fs::remove(file, error);
}

void Files::Write(const fs::path& file, std::string_view bytes, bool isPrivate) {
  Replace(file, isPrivate, [&](int descriptor) {
    for (ssize_t count; !bytes.empty() && (count = write(descriptor, bytes.data(), bytes.size())) > 0;)
      bytes.remove_prefix(count);
    if (!bytes.empty()) Fail(file);
    return true;
  });
}

fs::path Files::Inside(const fs::path& folder, std::string_view relative) {
  const fs::path path(relative);
  if (path.empty() || path.is_absolute() || relative.find('\0') != relative.npos ||
      std::ranges::count(path, "..") > 0) {
    throw std::invalid_argument("\"" + path.string() + "\" leaves its folder");
  }
  return folder / path;
}
