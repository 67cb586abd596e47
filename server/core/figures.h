#pragma once

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace server {

/// An ability as every screen shows it: a whole number, rounded, so that the plan tab's text, the rankings and the
/// figures that the reports count up to read the same.
inline std::string AbilityText(double value) { return std::to_string(std::llround(value)); }
/// A share, from 0 to 1, as the charts place it.
inline std::string FractionText(double fraction) { return fmt::format("{:.3f}", fraction); }

}  // namespace server
