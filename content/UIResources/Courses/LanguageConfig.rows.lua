return include("_courses.lua").texts
