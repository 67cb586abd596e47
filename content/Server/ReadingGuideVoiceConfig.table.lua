-- Each reading mode's spoken guide, and how long it lasts. The modes share theirs.
local voices = columns "ReadingID Dub DubTime"
local guide = include("_guides.lua").reading
for _, mode in ipairs(include("../CommonResources/Config/readingconfig.table.lua")) do
  voices:add(mode.ReadingID, guide.name, math.ceil(spoken_length(guide.text)))
end
return voices
