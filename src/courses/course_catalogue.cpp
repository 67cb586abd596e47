/*
 * Looks up course and lesson rows in two config tables, linked by CourseId, and builds media
 * addresses from ids. Each lookup scans its table from the start and hands out pointers to the
 * table's own rows, so callers own nothing.
 */
#include "courses/course_catalogue.h"

#include "core/assets/common_config_manager.h"
#include "engine/text/format.h"
#include "net/oss_utils.h"

namespace CourseCatalogue {
namespace {

constexpr const char* kCourseTable = "ReadingCourseShowConfig";
constexpr const char* kLessonTable = "ReadingCourseConfig";

}  // namespace

const Json* FindCourse(int courseId) {
  for (const Json& row : CommonConfigManager::GetCacheData(kCourseTable)) {
    // A row whose CourseId is missing or not a number reads as -1 and so matches no id from 0 up.
    if (IntOf(&row, "CourseId", -1) == courseId) return &row;
  }
  return nullptr;
}

std::vector<const Json*> LessonsOf(int courseId) {
  std::vector<const Json*> lessons;
  for (const Json& row : CommonConfigManager::GetCacheData(kLessonTable)) {
    if (IntOf(&row, "CourseId", -1) == courseId) lessons.push_back(&row);
  }
  return lessons;
}

int IntOf(const Json* row, const std::string& key, int fallback) {
  if (!row || !row->contains(key)) return fallback;
  const Json& value = row->at(key);
  return value.is_number() ? value.get<int>() : fallback;
}

std::string TextOf(const Json* row, const std::string& key) {
  if (!row || !row->contains(key)) return "";
  const Json& value = row->at(key);
  // A string is read directly because dump() would keep its quotes; the number 12 becomes "12".
  return value.is_string() ? value.get<std::string>() : value.dump();
}

void CheckTables() {
  for (const Json& course : CommonConfigManager::GetCacheData(kCourseTable)) {
    if (LessonsOf(IntOf(&course, "CourseId", -1)).empty()) throw std::runtime_error("a course without lessons");
  }
}

std::string MediaAddress(const std::string& path) { return OSSUtils::OssRootUrl() + "media/" + path; }

// Course 7 gives the store's root followed by media/Course/Display/7.png.
std::string CoverAddress(int courseId) { return MediaAddress(Format("Course/Display/{0}.png", courseId)); }

std::string IntroductionAddress(int courseId, int index) {
  return MediaAddress(Format("Course/Course{0}/Intro/{1}.png", courseId, index));
}

}  // namespace CourseCatalogue
