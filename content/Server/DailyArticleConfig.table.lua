local articles = columns "ArticleId Title SubTitle Tags Picture Content RecommendType RecommendId"
local book, game, courseVideo, tool = 1, 2, 3, 4
-- What an article recommends besides a course: a game, a book of the catalogue, or the tool that the article page shows.
local others = {
  [1005] = {game, 8}, [1018] = {game, 1}, [1006] = {book, 200004}, [1020] = {book, 200012}, [1007] = {tool, 3},
}
for _, article in ipairs(include("_articles.lua")) do
  local kind, id = 0, 0
  if article.course then
    kind, id = courseVideo, article.course
  elseif others[article.id] then
    kind, id = others[article.id][1], others[article.id][2]
  end
  articles:add(article.id, article.title, article.sub, article.tags, "media/Article/" .. article.id .. ".png", article.text,
               kind, id)
end
return articles
