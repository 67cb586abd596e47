-- A row a place in the sets' order: the sprite of the Chinese symbol and of the letter.
local SETS = include("../_symbols.lua")
local rows = columns "Id Data1 Data2"
for index = 1, math.max(#SETS.zh, #SETS.en) do
  rows:add(index, SETS.zh[index] and string.format("game4_zh_%d", index) or "",
    SETS.en[index] and string.format("game4_en_%d", index) or "")
end
return rows
