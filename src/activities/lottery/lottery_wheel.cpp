/*
 * Reads the prize table and computes the timing and path of the moving light. Spin takes its step
 * count from Steps and each pause from StepWait, and leaves the drawing to the caller's `light`.
 */
#include "activities/lottery/lottery_wheel.h"

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "engine/text/strings.h"
#include "util/json_utils.h"

namespace LotteryWheel {

std::map<int, LotteryData> ReadPrizes(const std::string& table, const std::string& idColumn,
                                      const std::string& nameColumn, const std::vector<SpritePtr>& icons) {
  std::map<int, LotteryData> prizes;
  int index = 0;
  for (const Json& row : CommonConfigManager::GetCacheData(table)) {
    // A row without a readable id is left out, and its cell stays without a prize.
    const std::optional<int> id = TryParseInt(TryGetString(row, idColumn));
    // Counted before the check of the id, so a skipped row doesn't shift the later ones away from
    // their cells and icons.
    const int cell = index++;
    if (!id) continue;
    const std::string name = Tr(TryGetString(row, nameColumn));
    prizes[*id] = {.index = cell,
                   .rwdId = *id,
                   .rwdName = name.empty() ? kBlindBoxName : name,
                   .rwdIcon = cell < static_cast<int>(icons.size()) ? icons[cell] : nullptr};
  }
  return prizes;
}

// From cell 6 to cell 2 of 8 this gives 2 + 120 - 6 = 116 steps, and (6 + 116) % 8 is 2 again.
int Steps(int current, int target, int cells) { return target + cells * round - current; }

// The wait falls from 0.2 seconds at step 0 to 0.02 at step 9, and climbs over the last 14 steps
// from 0.02 to 0.28.
float StepWait(int step, int steps) {
  if (step < 10) return speed * static_cast<float>(startHalf - step);
  if (step > steps - 15) return speed * static_cast<float>(endHalf - (steps - step));
  return speed;
}

std::string TitleOf(const LotteryData& prize) {
  return prize.rwdId == kPlainPrize ? prize.rwdName : "恭喜您抽中" + prize.rwdName;
}

Routine Spin(int from, int to, int cells, std::function<void(int cell, bool isLit)> light) {
  constexpr float kPauseBeforePrize = 0.5f;
  const int steps = Steps(from, to, cells);
  for (int step = 0, cell = from; step < steps; ++step) {
    co_await WaitRealSeconds(StepWait(step, steps));
    light(cell, false);
    cell = (cell + 1) % cells;
    light(cell, true);
  }
  co_await WaitRealSeconds(kPauseBeforePrize);
}

}  // namespace LotteryWheel
