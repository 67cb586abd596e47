-- The self-test's themes for each user identity; the server gives every user identity 1.
-- Children are measured against 600 characters a minute, and speed and understanding weigh the same.
local rows = columns "Id User Language SubjectLanguage SubjectMatter GuideLanguage SpeedMax Weight"
for place, theme in ipairs(include("_self_tests.lua")) do
  rows:add(place, 1, 0, theme.name, theme.theme, "71004000010,71004000020,71004000030", 600, "0.5,0.5")
end
return rows
