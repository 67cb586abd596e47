#pragma once

#include <algorithm>
#include <deque>
#include <map>

#include "server/core/calendar.h"

namespace server {

/// How many times something may happen for one key, such as a phone or a client, within a sliding window of time.
/// What it remembers is dropped as it grows old, so a flood of keys costs no more than the window holds.
template <class Key>
class Allowance {
 public:
  constexpr Allowance(int most, Time window) : most(most), window(window) {}

  /// Whether one more would still be allowed.
  bool Allows(const Key& key, Time now) {
    Forget(now);
    const auto times = history.find(key);
    if (times == history.end()) return true;
    DropOld(times->second, now);
    return std::ssize(times->second) < most;
  }

  /// How many are counted within the window.
  int Held(const Key& key, Time now) {
    Forget(now);
    const auto times = history.find(key);
    if (times == history.end()) return 0;
    DropOld(times->second, now);
    return static_cast<int>(std::ssize(times->second));
  }

  /// Counts one, if allowed. Returns whether it was.
  bool Take(const Key& key, Time now) {
    if (!Allows(key, now)) return false;
    history[key].push_back(now);
    return true;
  }
  /// Counts one even beyond the allowance, as for a wrong guess, which has already been made.
  void Count(const Key& key, Time now) {
    Forget(now);
    history[key].push_back(now);
  }
  void Clear(const Key& key) { history.erase(key); }
  /// Forgets the one counted at that time, as for what turned out to cost nothing.
  void Return(const Key& key, Time when) {
    const auto times = history.find(key);
    if (times == history.end()) return;
    const auto counted = std::ranges::find(times->second, when);
    if (counted != times->second.end()) times->second.erase(counted);
  }

 private:
  void Forget(Time now) {
    if (now - lastSweep < window / kSweepsPerWindow) return;
    lastSweep = now;
    for (auto entry = history.begin(); entry != history.end();) {
      DropOld(entry->second, now);
      entry = entry->second.empty() ? history.erase(entry) : std::next(entry);
    }
  }
  void DropOld(std::deque<Time>& times, Time now) const {
    while (!times.empty() && times.front() <= now - window) times.pop_front();
  }

  static constexpr int kSweepsPerWindow = 16;
  int most;
  Time window;
  Time lastSweep = 0;
  std::map<Key, std::deque<Time>> history;
};

}  // namespace server
