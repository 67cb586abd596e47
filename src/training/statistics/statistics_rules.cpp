/*
 * Turns the server's textual figures into numbers and works out the captions, axes and ability
 * levels shown with them. The functions keep no state: a series is parsed and put in order first,
 * then fitted to an axis. Only the level table is read from the configuration.
 */
#include "training/statistics/statistics_rules.h"

#include <algorithm>
#include <cmath>

#include "core/assets/common_config_manager.h"
#include "core/constants/config_constant_utils.h"
#include "engine/base/date_time.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "util/json_utils.h"

namespace {

constexpr float kFloorShare = 0.9f, kHeadroom = 1.5f;
constexpr float kHoursStep = 10;

}  // namespace

std::string PointLabel(TimeUnit unit, int stepsBack, const DateTime& today) {
  if (unit == TimeUnit::Month) return Format("{0}月", today.AddMonths(-stepsBack).Month());
  if (unit == TimeUnit::Week) return stepsBack == 0 ? "近7天" : Format("{0}周前", stepsBack);
  const DateTime day = today.AddDays(-stepsBack);
  return stepsBack == 0 ? "今天" : Format("{0}/{1}", day.Month(), day.Day());
}

std::vector<float> ParseSeries(const Figures& figures) {
  std::vector<float> values;
  for (const std::string& figure : figures) {
    const auto value = TryParseDouble(figure);
    // One bad figure discards the whole series, since leaving it out would shift the others to
    // wrong dates.
    if (!value || !std::isfinite(*value)) return {};
    values.push_back(static_cast<float>(*value));
  }
  return values;
}

std::vector<float> OldestFirst(const Figures& figures) {
  std::vector<float> values = ParseSeries(figures);
  std::ranges::reverse(values);
  return values;
}

// Values of 80 and 100 give an axis from 72 to 114, which leaves the top third free. A single 50
// becomes 0 and 50, on an axis from 0 to 75.
ChartLine FitLine(std::vector<float> values) {
  if (values.empty()) return {};
  if (values.size() == 1) values.insert(values.begin(), 0);
  // These are copies, so they stay valid when the values are moved away below.
  const auto [lowest, highest] = std::ranges::minmax(values);
  ChartLine line{std::move(values)};
  if (lowest > 0) line.axisYMin = kFloorShare * lowest;
  if (highest > 0) line.axisYMax = (highest - line.axisYMin) * kHeadroom + line.axisYMin;
  return line;
}

float TopHours(const std::vector<float>& hours) {
  const float most = hours.empty() ? 0 : std::ranges::max(hours);
  // Up to 1 hour the top is 1, then the next multiple of 10: 12 gives 20.
  return most <= 1 ? 1 : std::ceil(most / kHoursStep) * kHoursStep;
}

std::vector<AbilityEvaluateModal> GetAbilityEvaluateConfig() {
  std::vector<AbilityEvaluateModal> levels;
  for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::AbilityEvaluateConfig)) {
    levels.push_back({TryGetString(row, "Id"), TryGetInt(row, "Minimum", -1), TryGetInt(row, "Maximum", -1),
                      TryGetString(row, "LanguageId")});
  }
  return levels;
}

// Relies on ascending levels and ignores their minimum. A value above the last maximum has no
// level.
std::optional<size_t> LevelOf(const std::vector<AbilityEvaluateModal>& levels, float value) {
  for (size_t i = 0; i < levels.size(); ++i) {
    if (value <= static_cast<float>(levels[i].maximum)) return i;
  }
  return std::nullopt;
}
