-- Every lesson, recorded where its row says: an audio lesson spoken, a video lesson as narrated slides.
local catalogue = include("../../../UIResources/Courses/_courses.lua")
local recordings = {}
for _, course in ipairs(catalogue.courses) do
  for _, lesson in ipairs(course.lessons) do
    recordings[lesson.recording] = lesson.narration or lesson.slides
  end
end
return recordings
