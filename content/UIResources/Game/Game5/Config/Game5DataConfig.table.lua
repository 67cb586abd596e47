-- Each line of the two lists holds several pairs, written right/wrong.
local function readPairs(file)
  local found = {}
  for right, wrong in table.concat(lines(file), " "):gmatch("([^ /]+)/([^ /]+)") do found[#found + 1] = {right, wrong} end
  return found
end

local english, words = readPairs("_english.txt"), columns "Id Data1 Data2 Data3 Data4"
for id, chinese in ipairs(readPairs("_chinese.txt")) do
  local other = english[(id - 1) % #english + 1]
  words:add(id, chinese[1], chinese[2], other[1], other[2])
end
return words
