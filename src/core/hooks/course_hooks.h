#pragma once

#include <functional>

#include "engine/base/service.h"

/// What the other features ask of the courses. The courses fill it in their `Install()`.
struct CourseHooks {
  static CourseHooks& Current() { return Service<CourseHooks>(); }

  /// Opens a course's page, with its lessons.
  std::function<void(int courseId)> openCourse;
};
