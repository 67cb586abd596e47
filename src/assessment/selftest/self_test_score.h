#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/io/json.h"

/// A finished reading of the self-test: how long it took, how many of its questions were right, and the theme's rule.
struct SelfTestReading {
  int articleLength = 0;
  int seconds = 0;
  int correct = 0;
  int questions = 0;
  /// The speed, in characters a minute, that earns the whole speed share.
  int speedMax = 0;
  /// The weights of the speed share and of the understanding share, as the theme's row writes them: "0.5,0.5".
  std::string weight;
};

/// What the self-test reports of a reading, in the forms the report carries.
struct SelfTestScore {
  int speed = 0;
  /// 0 to 1.
  double score = 0;
  /// The score forecast after a month of training, and after a month as a member; −1 outside every band.
  double month = -1, vipMonth = -1;
  std::string usedTime, speedText, readMake, position;
};

/// Scores a reading against the bands of "ReadingSelfTestPercentConfig". A reading of 0 seconds counts as 1, and a
/// test without questions as one with none right.
SelfTestScore ScoreSelfTest(const SelfTestReading& reading, const Json& bands);

/// "HH:MM:SS".
std::string SelfTestUsedTime(int seconds);

/// Where a marker for the fraction `share` sits on a curve through `points`, as fractions of the points' width and
/// height: the curve's height above the x that lies at `share` between its leftmost and rightmost points. (0, 0)
/// when the points make no curve.
Vec2 CurveAnchor(const std::vector<Vec2>& points, double share);
