-- Grade 0 is what lies beyond the last.
local sprites = {grade_0 = "emoji:trophy"}
for grade, row in ipairs(include("../../Config/_grades.lua")) do sprites["grade_" .. grade] = row[3] end
for place, row in ipairs(include("../../Config/_game_abilities.lua")) do sprites["ability_" .. place] = row[3] end
return sprites
