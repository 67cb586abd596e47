#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/protocol.h"

class DateTime;

/// The days from one point of a chart to the next.
enum class TimeUnit { Day = 1, Week = 7, Month = 30 };

/// What a chart covers.
struct Period {
  TimeUnit timeUnit;
  int points;
};

/// By day, week and month. Their lengths differ, which is how a reply tells its period.
using Periods = std::array<Period, 3>;
inline constexpr Periods kAbilityPeriods = {{{TimeUnit::Day, 7}, {TimeUnit::Week, 5}, {TimeUnit::Month, 10}}};
inline constexpr Periods kReadingPeriods = {{{TimeUnit::Day, 7}, {TimeUnit::Week, 5}, {TimeUnit::Month, 13}}};

/// The caption of the point that lies `stepsBack` before today's.
std::string PointLabel(TimeUnit unit, int stepsBack, const DateTime& today);

using Figures = google::protobuf::RepeatedPtrField<std::string>;
/// Empty if any of them is no number.
std::vector<float> ParseSeries(const Figures& figures);
/// The same for a series that comes newest first.
std::vector<float> OldestFirst(const Figures& figures);

/// A line with room above it for its tips.
struct ChartLine {
  std::vector<float> values;
  float axisYMin = 0, axisYMax = 1;
};
/// A single value rises from 0.
ChartLine FitLine(std::vector<float> values);

/// The top of the reading time's axis.
float TopHours(const std::vector<float>& hours);

/// One level of reading ability.
struct AbilityEvaluateModal {
  std::string id;
  int minimum, maximum;
  std::string languageId;
};
/// In ascending order.
std::vector<AbilityEvaluateModal> GetAbilityEvaluateConfig();
/// The first level whose maximum is not below the value.
std::optional<size_t> LevelOf(const std::vector<AbilityEvaluateModal>& levels, float value);
