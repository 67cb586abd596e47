local papers = {
  sand = {"#F5E7C8", "#E6CB94"}, sky = {"#DAECF4", "#A9D2E6"}, mint = {"#DDEFE0", "#B0D8BA"},
  coral = {"#FBE1D8", "#F4B6A4"}, honey = {"#FFF0C4", "#FCD873"}, dusk = {"#E7E2F8", "#BDB3E8"},
}

-- A Chinese title runs down the cover, and an English one has a word to a line.
local function lettering(book)
  local marks = {}
  if book.language == "英文" then
    for i, word in ipairs(split(book.title, " ")) do
      marks[i] = ('<text x="44" y="%d" font-size="46">%s</text>'):format(24 + i * 58, word)
    end
  else
    local step = math.min(58, 336 // utf8.len(book.title))
    for letter in book.title:gmatch(utf8.charpattern) do
      marks[#marks + 1] = ('<text x="70" y="%d" font-size="%d" text-anchor="middle">%s</text>')
          :format(20 + (#marks + 1) * step, step - 8, letter)
    end
  end
  return table.concat(marks)
end

local function cover(paper, picture, title)
  return {art = "_cover.svg", light = papers[paper][1], deep = papers[paper][2], picture = picture, title = title}
end

local covers = {["covers/default"] = cover("mint", "emoji:open-book", "")}
for _, book in ipairs(include("_catalogue.lua")) do
  covers["covers/" .. book.id] = cover(book.paper, book.picture, lettering(book))
end
return covers
