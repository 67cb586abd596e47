#pragma once

#include <string>

namespace server {

/// How many points a question of that answer form is worth: a single choice 1, a multiple choice 2, a short answer 2,
/// an explanation or a translation 4.
int PointsOf(int rubric);

/// What an answer earns of `PointsOf(rubric)`. Choices are letters, "A;C" for several. A written answer is checked
/// against the key points of `rightAnswer`, separated by '|', each of which may be said in several ways, separated by
/// '/': it earns the share of the points that its key points make up, rounded down. docs/exam.md says why.
int Earned(int rubric, const std::string& rightAnswer, const std::string& answer);

/// The level of a share of the points, from 0 to 100.
std::string LevelOf(int percent);

}  // namespace server
