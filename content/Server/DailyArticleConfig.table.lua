local articles = columns "ArticleId Title SubTitle Tags Picture Content RecommendType RecommendId"
local book, game, courseVideo, tool = 1, 2, 3, 4
-- An article is a few minutes' reading: long enough to be worth opening, short enough for one sitting.
local shortest, longest = 600, 1500
-- What an article recommends besides a course: a game, a book of the catalogue, or the tool that the article page shows.
local others = {
  [1005] = {game, 8}, [1018] = {game, 1}, [1006] = {book, 200004}, [1020] = {book, 200012}, [1007] = {tool, 3},
}
for _, article in ipairs(include("_articles.lua")) do
  local length = utf8.len((article.text:gsub("@", "")))
  if length < shortest or length > longest then
    error(("article %d has %d characters; an article has %d to %d"):format(article.id, length, shortest, longest))
  end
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
