#pragma once

#include <string>
#include <vector>

#include "engine/io/json.h"

/// The courses' tables: a row for each course, and a row for each of its lessons.
namespace CourseCatalogue {

/// The course's row, or null for a course that the content does not have.
const Json* FindCourse(int courseId);
/// The course's lessons, in the order in which the server lists them.
std::vector<const Json*> LessonsOf(int courseId);
/// A field of a row that may be missing, or null.
int IntOf(const Json* row, const std::string& key, int fallback);
std::string TextOf(const Json* row, const std::string& key);

/// Throws unless every course has lessons.
void CheckTables();

/// Where a course keeps its pictures and films: the store's course folder and the path below it.
std::string MediaAddress(const std::string& path);
std::string CoverAddress(int courseId);
/// The course's introduction picture of that number, from 0.
std::string IntroductionAddress(int courseId, int index);

}  // namespace CourseCatalogue
