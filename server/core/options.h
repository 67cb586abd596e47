#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace server {

/// What a server is started with. The callbacks are called on the server's threads, and must not call back into it.
struct Options {
  /// The packer's output, with `store/` and `tables/`.
  std::filesystem::path contentFolder;
  /// Holds the database; made if missing. Files in its `store/` are served before the content's.
  std::filesystem::path dataFolder;
  /// An IPv4 literal.
  std::string host = "127.0.0.1";
  /// 0 picks a free port, which is then kept for every restart. When both are 0, the ports of the last launch on the
  /// same data are taken again, so that the links given out then still lead here, unless one of them is busy.
  int httpPort = 0;
  int socketPort = 0;
  /// Milliseconds since 1970; the system's clock unless given.
  std::function<int64_t()> clock;
  /// Stands in for the text-message service: the only way in which a code leaves the server.
  std::function<void(const std::string& phone, const std::string& code)> onPhoneCode;
  /// Receives a line for each request that failed through a fault of the server; standard error unless given.
  std::function<void(const std::string& line)> onFault;
};

}  // namespace server
