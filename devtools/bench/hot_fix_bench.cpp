#include <fmt/format.h>

#include <array>
#include <memory>
#include <utility>

#include "devtools/bench/bench.h"
#include "util/hot_fix.h"
#include "util/hot_fix_module.h"

namespace {

/// Many short rounds: each is over before the machine's other work is likely to reach it.
constexpr int kRounds = 101, kCalls = 100'000, kCopies = 9;
constexpr double kNanosecondsPerMillisecond = 1e6;
/// What the hook may add to a call, in nanoseconds, while no module is loaded and while one is.
constexpr double kIdleBudget = 2, kLoadedBudget = 150;

/// The same method with the hook and without, in several copies, each at a place of its own in the program.
class Tally : public HotFixBase {
 public:
  template <int kCopy>
  [[gnu::noinline, gnu::aligned(64)]] void Add(int amount) {
    HOTFIX(amount);
    last = amount;
  }
  template <int kCopy>
  [[gnu::noinline, gnu::aligned(64)]] void AddBare(int amount) {
    last = amount;
  }

 private:
  int last = 0;
};

using Method = void (Tally::*)(int);
struct Pair {
  Method hooked, bare;
};

template <int... kCopy>
constexpr std::array<Pair, sizeof...(kCopy)> PairsOf(std::integer_sequence<int, kCopy...>) {
  return {Pair{&Tally::Add<kCopy>, &Tally::AddBare<kCopy>}...};
}
constexpr auto kPairs = PairsOf(std::make_integer_sequence<int, kCopies>{});

/// One round of calls, in nanoseconds a call. Every method is called by this same loop.
[[gnu::noinline]] double NanosecondsPerCall(Tally& tally, Method method) {
  // Nor may the compiler make a copy of the loop for each method.
  asm volatile("" : : "r"(&method) : "memory");
  return MillisecondsOf([&] {
           for (int call = 0; call < kCalls; ++call) (tally.*method)(call);
         }) *
         kNanosecondsPerMillisecond / kCalls;
}

/// What the hook adds to a call, in nanoseconds: the hooked call less the bare one, timed by the same loop in the same
/// run. A call alone takes about 2 ns, and a shared core disturbs a long round by more than that, so each round times
/// the two back to back, in turns that alternate which goes first, and a disturbance falls on one round of a pair,
/// which the median of the pairs' differences leaves out. Where a call's code lies also makes it take about 0.9 ns
/// more or less, by the processor's own bookkeeping, and that changes from run to run; so the figure is the median
/// over copies of the two methods that each lie elsewhere.
double AddedByHook(Tally& tally) {
  std::vector<double> byCopy;
  for (const auto& [hooked, bare] : kPairs) {
    std::vector<double> added;
    NanosecondsPerCall(tally, hooked);
    NanosecondsPerCall(tally, bare);
    for (int round = 0; round < kRounds; ++round) {
      const bool isHookedFirst = round % 2 == 0;
      const double first = NanosecondsPerCall(tally, isHookedFirst ? hooked : bare);
      const double second = NanosecondsPerCall(tally, isHookedFirst ? bare : hooked);
      added.push_back(isHookedFirst ? first - second : second - first);
    }
    byCopy.push_back(Percentile(added, 50));
  }
  fmt::print("(the hook added {:.2f} to {:.2f} ns over {} copies of the call)\n", std::ranges::min(byCopy),
             std::ranges::max(byCopy), kCopies);
  return Percentile(byCopy, 50);
}

void MeasureHook() {
  const auto tally = std::make_unique<Tally>();
  Report("hot_fix_idle_hook", AddedByHook(*tally), "ns", kIdleBudget);
  // A module that serves the class, but not this method: the usual case once one is loaded.
  const auto domain = ScriptDomain::Create();
  domain->Load("local Tally = class('QelbHotFix.TallyHotFix') function Tally:Clear() end", "bench");
  HotFix::Install(domain);
  Report("hot_fix_hook_with_module", AddedByHook(*tally), "ns", kLoadedBudget);
  HotFix::Install(nullptr);
}

const Benchmark kHotFix("hot-fix", MeasureHook);

}  // namespace
