#pragma once

#include "games/framework/game_config.h"
#include "util/hot_fix.h"

namespace Games {

/// Counts right answers in a row, and says what they multiply the score by.
class ComboManager : public HotFixBaseInheritMono {
 public:
  static Ref<ComboManager> Instance();
  /// No rows for a null table. Throws unless there are two or more, rising from a count of 0.
  static std::vector<ComboConfig> ReadTable(const Json& table);

  /// A null table switches combos off.
  void Init(const Json& table);
  void Clear() { SetComboTimes(0); }

  int ComboTimes() const { return comboTimes; }
  void SetComboTimes(int times);
  float ScoreMultiplier() const { return levels.empty() ? 1 : levels[Level()].scoreMultiplier; }
  /// The steps to the next multiplier, and how many of them are taken. At the top, the last bar stays full.
  int PointsCount() const;
  int ActivePointsCount() const;

  Signal<> valuesChanged;
  /// The combo runs out only while this is on.
  bool timing = false;

 private:
  void Update() override;
  size_t Level() const;
  size_t BarLevel() const { return std::min(Level(), levels.size() - 2); }

  std::vector<ComboConfig> levels;
  int comboTimes = 0;
  float timer = 0;

  REFLECTED(ComboManager)
};

}  // namespace Games
