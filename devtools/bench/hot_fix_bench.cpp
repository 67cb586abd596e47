#include <algorithm>

#include "core/hot_fix.h"
#include "core/hot_fix_module.h"
#include "devtools/bench/bench.h"

namespace {

constexpr int kRounds = 21, kCalls = 1'000'000;
constexpr double kNanosecondsPerMillisecond = 1e6;
/// What the hook may add to a call, in nanoseconds, while no module is loaded and while one is.
constexpr double kIdleBudget = 2, kLoadedBudget = 150;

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

/// What the hook adds to a call, in nanoseconds. A call alone may take 2 ns, and more on a core that is shared, so
/// the two are timed in turns, and each by its quickest round, which the machine's other work has disturbed least.
double AddedByHook(Tally& tally) {
  std::vector<double> hooked, bare;
  for (int round = 0; round < kRounds; ++round) {
    hooked.push_back(MillisecondsOf([&] {
      for (int call = 0; call < kCalls; ++call) tally.Add(call);
    }));
    bare.push_back(MillisecondsOf([&] {
      for (int call = 0; call < kCalls; ++call) tally.AddBare(call);
    }));
  }
  return (std::ranges::min(hooked) - std::ranges::min(bare)) * kNanosecondsPerMillisecond / kCalls;
}

void MeasureHook() {
  Tally tally;
  Report("hot_fix_idle_hook", AddedByHook(tally), "ns", kIdleBudget);
  // A module that serves the class, but not this method: the usual case once one is loaded.
  const auto domain = ScriptDomain::Create();
  domain->Load("local Tally = class('QelbHotFix.TallyHotFix') function Tally:Clear() end", "bench");
  HotFix::Install(domain);
  Report("hot_fix_hook_with_module", AddedByHook(tally), "ns", kLoadedBudget);
  HotFix::Install(nullptr);
}

const Benchmark kHotFix("hot-fix", MeasureHook);

}  // namespace
