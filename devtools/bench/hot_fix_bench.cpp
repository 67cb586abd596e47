#include "core/hot_fix.h"
#include "devtools/bench/bench.h"

namespace {

class Tally : public HotFixBase {
 public:
  [[gnu::noinline]] void Add(int amount) {
    HOTFIX(amount);
    total = total + amount;
  }
  /// The same call without the hook.
  [[gnu::noinline]] void AddBare(int amount) { total = total + amount; }

 private:
  volatile unsigned total = 0;
};

/// What the hook adds to a call. A call alone may take 2 ns, and more on a core that is shared, so the two are
/// timed in turns and the difference is what counts.
void MeasureIdleHook() {
  constexpr int kRounds = 21, kCalls = 1'000'000;
  constexpr double kNanosecondsPerMillisecond = 1e6;
  Tally tally;
  std::vector<double> added;
  for (int round = 0; round < kRounds; ++round) {
    const double hooked = MillisecondsOf([&] {
      for (int call = 0; call < kCalls; ++call) tally.Add(call);
    });
    const double bare = MillisecondsOf([&] {
      for (int call = 0; call < kCalls; ++call) tally.AddBare(call);
    });
    added.push_back(hooked - bare);
  }
  Report("hot_fix_idle_hook", Percentile(added, 50) * kNanosecondsPerMillisecond / kCalls, "ns", 2);
}

const Benchmark kHotFix("hot-fix", MeasureIdleHook);

}  // namespace
