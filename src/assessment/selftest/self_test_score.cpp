/*
 * Turns a finished reading into the figures and texts of its report, and finds where a share lies
 * on a curve. ScoreSelfTest weighs speed against right answers, then looks the score up in the
 * bands for its two forecasts. The functions keep no state and answer incomplete input with
 * fallback values, so they can be called in any order.
 */
#include "assessment/selftest/self_test_score.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "util/json_utils.h"

namespace {

constexpr int kSecondsPerMinute = 60, kSecondsPerHour = 3600;

/// The score's band, as its forecasts; −1 and −1 outside every band. A band holds its lower bound and not its upper.
std::pair<double, double> Forecasts(double score, const Json& bands) {
  const double percent = score * 100;
  for (const Json& band : bands) {
    const std::vector<std::string> bounds = Split(TryGetString(band, "Percent"), ",");
    if (bounds.size() < 2) continue;
    const auto lo = TryParseInt(bounds[0]), hi = TryParseInt(bounds[1]);
    // The first band that fits wins, so the table's order matters if bands overlap. A full score
    // is 100 percent and needs a band whose upper bound is above 100.
    if (!lo || !hi || percent < *lo || percent >= *hi) continue;
    return {score * TryGetDouble(band, "MonthPercent", -1), score * TryGetDouble(band, "VipMonthPercent", -1)};
  }
  return {-1, -1};
}

}  // namespace

SelfTestScore ScoreSelfTest(const SelfTestReading& reading, const Json& bands) {
  SelfTestScore result;
  const int seconds = std::max(reading.seconds, 1);
  // Dividing as double keeps part minutes: 600 characters in 90 seconds are 600 / 1.5 = 400 a
  // minute.
  result.speed = static_cast<int>(reading.articleLength / (seconds / double{kSecondsPerMinute}));

  const std::vector<std::string> weights = Split(reading.weight, ",");
  // A weight that is absent or unreadable counts as 0, so its share adds nothing.
  const double speedWeight = weights.empty() ? 0 : TryParseDouble(weights[0]).value_or(0);
  const double readWeight = weights.size() < 2 ? 0 : TryParseDouble(weights[1]).value_or(0);
  const double speedShare =
      reading.speedMax <= 0 ? 0 : std::min(reading.speedMax, result.speed) / double(reading.speedMax);
  const double readShare = reading.questions <= 0 ? 0 : reading.correct / double(reading.questions);
  // With speed 400 of 500 and 4 of 5 right, "0.5,0.5" gives 0.8 * 0.5 + 0.8 * 0.5 = 0.8. The cap
  // matters when the weights add up to more than 1.
  result.score = std::min(1.0, speedShare * speedWeight + readShare * readWeight);
  std::tie(result.month, result.vipMonth) = Forecasts(result.score, bands);

  result.usedTime = SelfTestUsedTime(seconds);
  result.speedText = Format("{0}字/分钟", result.speed);
  // Halves go to the even neighbour.
  result.readMake = Format("{0}%", static_cast<int>(std::nearbyint(readShare * 100)));
  result.position = Format("{0},{1},{2}", result.score, result.month, result.vipMonth);
  return result;
}

std::string SelfTestUsedTime(int seconds) {
  // 3725 seconds become "01:02:05"; hours are not wrapped at 24.
  return Format("{0:D2}:{1:D2}:{2:D2}", seconds / kSecondsPerHour, seconds / kSecondsPerMinute % 60,
                seconds % kSecondsPerMinute);
}

Vec2 CurveAnchor(const std::vector<Vec2>& points, double share) {
  if (points.size() < 2) return {0, 0};
  const auto [left, right] = std::ranges::minmax(points, {}, &Vec2::x);
  const auto [low, high] = std::ranges::minmax(points, {}, &Vec2::y);
  const float width = right.x - left.x, height = high.y - low.y;
  if (width <= 0 || height <= 0) return {0, 0};
  const float x = left.x + static_cast<float>(std::clamp(share, 0.0, 1.0)) * width;
  // The highest crossing, as a ray from above would meet the curve first.
  std::optional<float> y;
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 a = points[i - 1], b = points[i];
    if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
    // On a vertical segment the division would be by zero, so its end point is taken.
    const float along = a.x == b.x ? 1 : (x - a.x) / (b.x - a.x);
    const float crossing = a.y + along * (b.y - a.y);
    if (!y || crossing > *y) y = crossing;
  }
  if (!y) return {0, 0};
  // For (0, 0), (0.5, 1), (1, 0) and a share of 0.25, x is 0.25, halfway up the first segment,
  // which gives (0.25, 0.5).
  return {(x - left.x) / width, (*y - low.y) / height};
}
