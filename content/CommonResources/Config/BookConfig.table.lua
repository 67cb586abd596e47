-- BookPicture and BookFile are paths in the object store. BookType, Language and Length hold names of BookTagConfig.
local rows = columns "BookID BookName Author BookPicture BookFile BriefIntroduction BookType Language Length BookMoldType ExpendGold"
for _, book in ipairs(include("../../Store/books/_catalogue.lua")) do
  local characters = utf8.len(book.compose())
  local length = characters < 5000 and "短篇" or characters < 15000 and "中篇" or "长篇"
  rows:add(book.id, book.title, book.author, "books/covers/" .. book.id .. ".png", "books/" .. book.file, book.blurb,
           book.tags, book.language, length, book.mold, book.coins)
end
return rows
