-- Each line of the two lists holds several pairs, written right/wrong; "3:" starts the pairs asked from grade 3 on.
-- A row holds a Chinese pair or an English one, and the grade from which it is asked.
local words = columns "Id Data1 Data2 Data3 Data4 Grade"

local function readPairs(file, add)
  local grade = 1
  for word in table.concat(lines(file), " "):gmatch("%S+") do
    local marked = word:match("^(%d):$")
    if marked then
      grade = tonumber(marked)
    else
      local right, wrong = word:match("^([^/]+)/([^/]+)$")
      if not right then error(file .. ": " .. word .. " is not right/wrong") end
      add(right, wrong, grade)
    end
  end
end

readPairs("_chinese.txt", function(right, wrong, grade) words:add(#words + 1, right, wrong, "", "", grade) end)
readPairs("_english.txt", function(right, wrong, grade) words:add(#words + 1, "", "", right, wrong, grade) end)
return words
