return include("_courses.lua").lessons
