#pragma once

#include <sys/resource.h>

#include <csignal>

/// As on a full disk, for as long as it lives: no file of this process may grow, while what is there is read, and may
/// be shortened or removed. A write that would grow a file fails, as it would with no room left.
class FullDisk {
 public:
  FullDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{0, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &usual); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit usual{};
};
