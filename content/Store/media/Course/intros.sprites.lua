-- The introduction pictures of each course: what its lessons teach, and how it is learnt.
local catalogue = include("../../../UIResources/Courses/_courses.lua")
local pictures = {}
for _, course in ipairs(catalogue.courses) do
  local lessons = {art = "_intro_lessons.svg", light = course.colour, deep = "#" .. course.deep, picture = course.picture,
                   count = #course.lessons}
  local seconds = 0
  for number, lesson in ipairs(course.lessons) do
    lessons["t" .. number], lessons["d" .. number] = lesson.title, lesson.describe
    seconds = seconds + lesson.seconds
  end
  lessons.minutes = math.max(1, math.floor(seconds / 60 + 0.5))
  local isVideo = course.type == catalogue.VIDEO
  pictures["Course" .. course.id .. "/Intro/0"] = lessons
  pictures["Course" .. course.id .. "/Intro/1"] = {
    art = "_intro_ways.svg", light = course.colour, deep = "#" .. course.deep,
    listen = isVideo and "看视频" or "听音频", listenNote = isVideo and "图文讲解，一看就懂" or "随时随地，闭眼也能学",
  }
end
return pictures
