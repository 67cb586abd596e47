-- The self-test's articles. The theme is what the server chooses an article by; the length leaves out spaces and breaks.
local rows = columns "ArticleId TestLanguage ArticleLength SubjectMatter"
for _, test in ipairs(include("_self_tests.lua")) do
  rows:add(test.article, test.text, utf8.len((test.text:gsub("　", ""):gsub("\n", ""))), test.theme)
end
return rows
