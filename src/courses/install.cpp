#include "core/assets/content_checks.h"
#include "core/feature.h"
#include "courses/course_catalogue.h"

namespace {

void Install() { ContentChecks::Add("ReadingCourseShowConfig", CourseCatalogue::CheckTables); }

const Feature kCourses("courses", Install);

}  // namespace
