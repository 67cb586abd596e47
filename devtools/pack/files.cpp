/*
 * Wraps the system calls for files, hashes, folder locks and child programs, and reports their
 * failures as exceptions. Writing goes through a draft beside the target, which is then renamed
 * over it. A child program gets files in memory as its three standard streams, and they are read
 * back once it has ended.
 */
#include "devtools/pack/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace pack {
namespace {

std::string Digest(std::string_view bytes, const EVP_MD* kind) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr);
  return fmt::format("{:02x}", fmt::join(digest, digest + length, ""));
}

/// A nameless file in memory, to stand for one of a program's standard streams.
class Stream {
 public:
  // pwrite leaves the file position at zero, so a child reads from the first byte. It also fails
  // on descriptor -1, so a failed memfd_create throws here even if there is nothing to write.
  explicit Stream(std::string_view bytes = {}) : descriptor(memfd_create("stream", MFD_CLOEXEC)) {
    if (pwrite(descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) {
      throw std::runtime_error("cannot hand a program its input");
    }
  }
  Stream(const Stream&) = delete;
  ~Stream() { close(descriptor); }

  // Opening the /proc path anew starts at offset zero, wherever the child's writing left the
  // shared position.
  std::string Read() const { return ReadFile(fmt::format("/proc/self/fd/{}", descriptor)); }

  const int descriptor;
};

}  // namespace

std::string PlaceOf(const fs::path& file, std::string_view text, size_t offset) {
  return fmt::format("{}:{}", file.string(), std::ranges::count(text.substr(0, offset), '\n') + 1);
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which bytes of UTF-8 may be as plain char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string bytes(fs::file_size(file), '\0');
  in.read(bytes.data(), std::ssize(bytes));
  return bytes;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  // The thread's id keeps two writers of one file from sharing a draft. Being in the same folder,
  // the draft is on the same file system, so the rename replaces the target in one step.
  const fs::path draft = fmt::format("{}.{}.part", file.string(), gettid());
  // Without the flush, a full disk could go unnoticed until the stream closes, and the rename
  // would put a cut file in place.
  if (!std::ofstream(draft, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush()) {
    throw std::runtime_error("cannot write " + file.string());
  }
  fs::rename(draft, file);
}

namespace {

int OpenFolder(const fs::path& folder) {
  fs::create_directories(folder);
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) throw std::runtime_error("cannot open " + folder.string());
  return descriptor;
}

}  // namespace

FolderLock::FolderLock(const fs::path& folder) : descriptor(OpenFolder(folder)) {
  if (flock(descriptor, LOCK_EX) != 0) {
    // The destructor does not run for a constructor that throws.
    close(descriptor);
    throw std::runtime_error("cannot lock " + folder.string());
  }
}

FolderLock::~FolderLock() { close(descriptor); }

std::vector<fs::path> FilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // The iterator's order is unspecified; sorting makes it the same on each machine.
  std::ranges::sort(files);
  return files;
}

std::string Md5(std::string_view bytes) { return Digest(bytes, EVP_md5()); }
std::string Sha256(std::string_view bytes) { return Digest(bytes, EVP_sha256()); }

std::string RunProgram(const std::vector<std::string>& arguments, std::string_view input) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // Files instead of pipes: a child can print any amount before it reads its input, and neither
  // side waits for the other.
  const Stream in(input), out, complaints;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies that dup2 makes lack the close-on-exec flag, so they outlive the exec while the
  // originals close.
  posix_spawn_file_actions_adddup2(&actions, in.descriptor, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.descriptor, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, complaints.descriptor, STDERR_FILENO);
  pid_t child = 0;
  const int refused = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (refused) throw std::runtime_error("cannot run " + arguments[0]);

  int status = 0;
  // The status is nonzero for a failing exit code and for death by a signal alike.
  if (waitpid(child, &status, 0) < 0 || status != 0) throw std::runtime_error(complaints.Read());
  return out.Read();
}

}  // namespace pack
