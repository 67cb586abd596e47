-- The self-test's articles. The theme is what the server chooses an article by; the length leaves out spaces and breaks.
local rows = columns "ArticleId TestLanguage ArticleLength SubjectMatter"
for _, theme in ipairs(include("_self_tests.lua")) do
  for _, test in ipairs(theme.articles) do
    rows:add(test.article, test.text, utf8.len((test.text:gsub("　", ""):gsub("\n", ""))), theme.theme)
  end
end
return rows
