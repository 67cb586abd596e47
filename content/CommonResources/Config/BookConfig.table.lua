-- BookPicture and BookFile are paths in the object store. BookType, Language and Length hold names of BookTagConfig.
-- Characters counts those that a reader is shown, each of which takes its time at a mode's pace: no blank.
local rows = columns [[BookID BookName Author BookPicture BookFile BriefIntroduction BookType Language Length BookMoldType
  ExpendGold Characters]]
for _, book in ipairs(include("../../Store/books/_catalogue.lua")) do
  local text = book.compose()
  local characters = utf8.len(text)
  -- The first byte of each character that is not a space, a line's end or the wide space of an indent.
  local shown = select(2, text:gsub("　", ""):gsub("[^\128-\191%s]", ""))
  local length = characters < 5000 and "短篇" or characters < 15000 and "中篇" or "长篇"
  rows:add(book.id, book.title, book.author, "books/covers/" .. book.id .. ".png", "books/" .. book.file, book.blurb,
           book.tags, book.language, length, book.mold, book.coins, shown)
end
return rows
