#pragma once

#include "server/core/call.h"

// The courses: `listenedLessons (user, course, lesson, seconds, isFinished)` and `ownedCourses (user, course)`.

namespace server {

/// Every course of the content, with how many people have listened to it.
std::vector<CourseVideoSimple> AllCourses(Call& call);

}  // namespace server
