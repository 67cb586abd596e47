local articles = columns "ArticleId Title SubTitle Tags Picture Content RecommendType RecommendId"
local courseVideo = 3
for _, article in ipairs(include("_articles.lua")) do
  articles:add(article.id, article.title, article.sub, article.tags, "media/Article/" .. article.id .. ".png", article.text,
               article.course and courseVideo or 0, article.course or 0)
end
return articles
