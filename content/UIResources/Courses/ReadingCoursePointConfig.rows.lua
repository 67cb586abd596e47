return include("_courses.lua").points
