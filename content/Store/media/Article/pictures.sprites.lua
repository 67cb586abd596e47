-- Each article's picture: its emoji on one of the soft papers of the app.
local papers = {{"#DDEFE0", "#B0D8BA"}, {"#DAECF4", "#A9D2E6"}, {"#FFF0C4", "#FCD873"}, {"#FBE1D8", "#F4B6A4"},
                {"#E7E2F8", "#BDB3E8"}, {"#F5E7C8", "#E6CB94"}}
local pictures = {}
for place, article in ipairs(include("../../../Server/_articles.lua")) do
  local paper = papers[(place - 1) % #papers + 1]
  pictures[tostring(article.id)] = {art = "_picture.svg", light = paper[1], deep = paper[2], picture = article.picture}
end
return pictures
