#include "core/hot_fix.h"
#include "devtools/bench/bench.h"

namespace {

class Tally : public HotFixBase {
 public:
  [[gnu::noinline]] void Add(int amount) {
    HOTFIX(amount);
    total = total + amount;
  }

 private:
  volatile unsigned total = 0;
};

/// The whole call is timed, so the hook itself costs less.
void MeasureIdleHook() {
  constexpr int kRounds = 21, kCalls = 1'000'000;
  constexpr double kNanosecondsPerMillisecond = 1e6;
  Tally tally;
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    times.push_back(MillisecondsOf([&] {
      for (int call = 0; call < kCalls; ++call) tally.Add(call);
    }));
  }
  Report("hot_fix_idle_hook", Percentile(times, 50) * kNanosecondsPerMillisecond / kCalls, "ns", 2);
}

const Benchmark kHotFix("hot-fix", MeasureIdleHook);

}  // namespace
