local files = {}
for _, book in ipairs(include("_catalogue.lua")) do
  files[#files + 1] = {file = book.file, title = book.title, author = book.author, text = book.compose()}
end
return files
