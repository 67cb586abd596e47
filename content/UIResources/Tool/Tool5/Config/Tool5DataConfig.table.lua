local words = columns "Id Data"
for index, word in ipairs(lines("_words.txt")) do words:add(index, word) end
return words
