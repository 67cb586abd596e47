// What a screen costs while it only waits: a request that the server holds, and the spinner over the screen, shown in a
// real window at the display's rate, whatever rasteriser the desktop has.

#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "devtools/bench/bench.h"
#include "devtools/bench/frames.h"
#include "engine/text/format.h"
#include "net/message_processor.h"

namespace {

constexpr auto kFrame = std::chrono::microseconds(16'667);
constexpr auto kSettling = std::chrono::seconds(1), kWatching = std::chrono::seconds(10);
constexpr double kBudgetPercent = 10;

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](timeval time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// Frames at the display's rate for so long: the share of a core that the app, its rasteriser's threads and the
/// server's, took meanwhile.
double PercentOfACoreFor(Driver& driver, std::chrono::steady_clock::duration duration) {
  const double before = ProcessorSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (auto due = start; due < start + duration; due += kFrame) {
    driver.Step();
    std::this_thread::sleep_until(due + kFrame);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return (ProcessorSeconds() - before) / seconds * 100;
}

void MeasureWaiting() {
  WindowedDriver windowed;
  Driver& driver = windowed.driver;
  // Home asks for the games' list as a screen does that waits for it, and the spinner shows until the server answers.
  driver.Run(Format("signin\nwait 2\nserver hold {0}", static_cast<int>(protocol::REQUEST_GAME_LIST_C2S)));
  MessageProcessor::SendHttpMessage(protocol::REQUEST_GAME_LIST_C2S, true);
  PercentOfACoreFor(driver, kSettling);
  driver.See("loadingIcon");
  Report("waiting_screen_cpu", PercentOfACoreFor(driver, kWatching), "% of a core", kBudgetPercent);
  driver.Run(Format("server release {0}", static_cast<int>(protocol::REQUEST_GAME_LIST_C2S)));
}

const Benchmark kWaiting("waiting", MeasureWaiting);

}  // namespace
