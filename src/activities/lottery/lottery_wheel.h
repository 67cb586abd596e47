#pragma once

#include <functional>
#include <map>

#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

/// One prize of the lottery's table: its cell on the wheel, its id, name and icon.
struct LotteryData {
  int index = 0;
  int rwdId = 0;
  std::string rwdName;
  SpritePtr rwdIcon;
  /// In yuan, for a cash prize.
  float money = 0;
};

/// What both lottery pages share: the prize table, the spin and the lit cells.
namespace LotteryWheel {

inline constexpr int round = 15;
inline constexpr float speed = 0.02f;
inline constexpr int startHalf = 10, endHalf = 15;
/// The name of a prize whose text is empty.
inline constexpr const char* kBlindBoxName = "盲盒奖";
/// The prize that is named without congratulations.
inline constexpr int kPlainPrize = 10008;
inline constexpr int kCashPrize = 10007;

/// The rows of a prize table in cell order, with the ids and name ids in those columns, and one icon a row.
std::map<int, LotteryData> ReadPrizes(const std::string& table, const std::string& idColumn,
                                      const std::string& nameColumn, const std::vector<SpritePtr>& icons);
/// How many steps the light takes from `current` to `target` on a wheel of `cells`, going round `round` times.
int Steps(int current, int target, int cells);
/// The wait before step `step` of `steps`, in real seconds: quick in the middle, slow at both ends.
float StepWait(int step, int steps);
/// Moves the light from cell `from` to cell `to` of a wheel of `cells`, a step at a time as `StepWait` says, and pauses
/// on the prize. `light(cell, isLit)` lights a cell or puts it out.
Routine Spin(int from, int to, int cells, std::function<void(int cell, bool isLit)> light);
/// The popup's title for a prize.
std::string TitleOf(const LotteryData& prize);

}  // namespace LotteryWheel
