/*
 * Keeps a count of right answers and finds its level in a table of thresholds, which gives the
 * multiplier and the progress bar. A new count refills the timer from its level, and `Update` runs
 * that down to clear the combo.
 */
#include "games/framework/combo_manager.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/scene/scene.h"

REFLECT(Games::ComboManager, HotFixBaseInheritMono, timing, Clear, SetComboTimes)

namespace Games {

Ref<ComboManager> ComboManager::Instance() { return SceneSingleton<ComboManager>(); }

std::vector<ComboConfig> ComboManager::ReadTable(const Json& table) {
  if (table.is_null()) return {};
  std::vector<ComboConfig> rows;
  for (const Json& row : table) rows.emplace_back(row);
  if (rows.size() < 2 || rows.front().threshold != 0 || !std::ranges::is_sorted(rows, {}, &ComboConfig::threshold))
    throw std::invalid_argument("a combo table needs two or more rows, rising from a count of 0");
  return rows;
}

void ComboManager::Init(const Json& table) {
  HOTFIX(table);
  levels = ReadTable(table);
  comboTimes = 0;
  valuesChanged.Invoke();
}

void ComboManager::SetComboTimes(int times) {
  HOTFIX(times);
  // An unchanged count neither refills the timer nor signals.
  if (levels.empty() || times == comboTimes) return;
  if (times < 0) throw std::out_of_range("找不到能满足连击数量 " + std::to_string(times) + " 的数据。");
  comboTimes = times;
  timer = levels[Level()].duration;
  valuesChanged.Invoke();
}

// Needs a loaded table. With thresholds 0, 3 and 6, a count of 4 stops at index 2, so the level is
// 1.
size_t ComboManager::Level() const {
  return std::ranges::upper_bound(levels, comboTimes, {}, &ComboConfig::threshold) - levels.begin() - 1;
}

int ComboManager::PointsCount() const {
  return levels.empty() ? 0 : levels[BarLevel() + 1].threshold - levels[BarLevel()].threshold;
}

// With thresholds 0, 3 and 6, a count of 8 is 5 past the last bar's start, cut to its 3 steps.
int ComboManager::ActivePointsCount() const {
  return levels.empty() ? 0 : std::min(comboTimes - levels[BarLevel()].threshold, PointsCount());
}

void ComboManager::Update() {
  if (!timing || comboTimes == 0) return;
  timer -= Clock::DeltaTime();
  if (timer <= 0) Clear();
}

}  // namespace Games
