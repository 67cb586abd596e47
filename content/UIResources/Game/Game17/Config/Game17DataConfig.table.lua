-- A row a book: its title, then a digit a topic, the first the most significant bit of the book's topic flags.
-- The list gives each book under its main topic, in brackets,, and after a "+" any further one.
local TOPICS = {"实验", "历史", "地理", "动物", "教育", "文学", "艺术", "植物"}
local books = columns "DataId BookName Experiment History Geography Animal Education Literature Art Botany"
local topic
for _, line in ipairs(lines("_books.txt")) do
  local heading = line:match("^%[(.+)%]$")
  if heading then
    topic = heading
  elseif line ~= "" then
    local title, further = line:match("^(%S+)%s*%+?(%S*)$")
    local digits = {}
    for place, name in ipairs(TOPICS) do digits[place] = (name == topic or name == further) and 1 or 0 end
    books:add(#books + 1, title, table.unpack(digits))
  end
end
return books
