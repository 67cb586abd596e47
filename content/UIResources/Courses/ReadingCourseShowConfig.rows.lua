return include("_courses.lua").shows
