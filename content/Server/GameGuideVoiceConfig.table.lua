-- Each game's spoken guide, and how long it lasts: the detail page's speaker button shows for these alone.
local voices = columns "GameID Dub DubTime"
for game, guide in ipairs(include("_guides.lua").games) do
  voices:add(game, guide.name, math.ceil(spoken_length(guide.text)))
end
return voices
