-- The guides of the reading modes and the games, spoken.
local guides = include("../../../Server/_guides.lua")
local recordings = {[guides.reading.name .. ".mp3"] = guides.reading.text}
for _, guide in ipairs(guides.games) do recordings[guide.name .. ".mp3"] = guide.text end
return recordings
