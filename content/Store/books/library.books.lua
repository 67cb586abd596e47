-- The served files. A blank line sets each heading off, which is how the reader finds it, and paragraphs are indented.
local function typeset(book)
  local text = book.compose()
  local indent = text:find("^[%w%p]") and "　" or "　　"
  local set = {}
  for line in text:gmatch("[^\n]+") do
    if not (line:find("^第.*章 ") or line:find("^第.*章$") or line:find("^Chapter %d")) then
      set[#set + 1] = indent .. line
    else
      -- Chinese pages drop narrow spaces: a full-width one takes a place on the grid, in the EPUB's headings too.
      local heading = indent == "　" and line or line:gsub(" ", "　")
      set[#set + 1] = (#set > 0 and "\n" or "") .. heading
    end
  end
  return table.concat(set, "\n") .. "\n"
end

local files = {}
for _, book in ipairs(include("_catalogue.lua")) do
  files[#files + 1] = {file = book.file, title = book.title, author = book.author, text = typeset(book)}
end
return files
