local articles = columns "ArticleId Title SubTitle Tags Picture Content RecommendType RecommendId"
local courseVideo = 3
-- An article is a few minutes' reading: long enough to be worth opening, short enough for one sitting.
local shortest, longest = 600, 1500
for _, article in ipairs(include("_articles.lua")) do
  local length = utf8.len((article.text:gsub("@", "")))
  if length < shortest or length > longest then
    error(("article %d has %d characters; an article has %d to %d"):format(article.id, length, shortest, longest))
  end
  articles:add(article.id, article.title, article.sub, article.tags, "media/Article/" .. article.id .. ".png", article.text,
               article.course and courseVideo or 0, article.course or 0)
end
return articles
