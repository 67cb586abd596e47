// The driver's `rounds N FILE`: plays a script over and over, and fails if memory grows.

#include <fmt/format.h>
#include <sanitizer/allocator_interface.h>

#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "util/log_utils.h"

#ifdef VELORIN_SANITIZED
namespace {

constexpr double kMostGrowth = 1.05;
/// Caches fill during the first tenth of the rounds.
constexpr int kWarmUpShare = 10;

const DriverCommand kRounds("rounds", [](Driver& driver, const DriverCommand::Arguments& args) {
  const int rounds = RoundToInt(args.Number(0)), warmUp = rounds / kWarmUpShare;
  const std::string script = Files::Read(args.Rest(1));
  const auto bytesAfter = [&](int count) {
    for (; count > 0; --count) driver.Run(script);
    // The log has a limit of its own, which takes longer to reach.
    const size_t logBytes = LogUtils::AllLogStr().size();
    return __sanitizer_get_current_allocated_bytes() - logBytes;
  };
  const size_t early = bytesAfter(warmUp), late = bytesAfter(rounds - warmUp);
  fmt::print("rounds: {} bytes in use after {}, {} after {}\n", early, warmUp, late, rounds);
  if (late > early * kMostGrowth) throw std::runtime_error("memory grows");
});

}  // namespace
#endif
