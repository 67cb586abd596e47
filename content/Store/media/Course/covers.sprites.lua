-- The covers of the courses, in their own colours.
local covers = {}
for _, course in ipairs(include("../../../UIResources/Courses/_courses.lua").courses) do
  covers["Display/" .. course.id] = {art = "_cover.svg", light = course.colour, deep = "#" .. course.deep, picture = course.picture}
end
return covers
