#include "engine/base/guard.h"

#include <fmt/format.h>

#include <utility>

#include "engine/base/log.h"

namespace {

constexpr size_t kMostKept = 32;

// Not a service: what is caught while the engine shuts down must still be reported.
std::vector<std::string> caught;

std::string DescribeCurrentException() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void ReportCaughtException(std::string_view where) {
  std::string message = fmt::format("{}: {}", where, DescribeCurrentException());
  EngineLog::Error(message);
  if (caught.size() < kMostKept) caught.push_back(std::move(message));
}

std::vector<std::string> TakeCaughtExceptions() { return std::exchange(caught, {}); }
