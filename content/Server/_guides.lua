-- The spoken guides: a page that shows a guide sentence also plays it, from media/book_file/ under the guide's name. Each
-- says just what its sentence says.

-- A game's guide is its method: how to play it well. Only the game's description is read, not the tables made from it.
local games = {}
for game = 1, 21 do
  local file = ("../UIResources/Game/Game%d/_game.lua"):format(game)
  local scope = setmetatable({include = function() return function(description) return description end end}, {__index = _G})
  local description = assert(load(read(file), "@" .. file, "t", scope))()
  games[game] = {name = "GameGuide" .. game, text = description.skill[1]}
end

-- Every reading mode shows the same sentence.
local reading = {name = "ReadingGuide", text = read("../Text/reading_modes.json"):match('"31008100010": %["(.-)"')}

return {games = games, reading = reading}
