-- One word a line, in Chinese and in English: words that children of eight know.
local words = columns "Id Data1 Data2"
for id, line in ipairs(lines("_words.txt")) do
  local chinese, english = line:match("^([^/]+)/(.+)$")
  words:add(id, chinese, english)
end
return words
