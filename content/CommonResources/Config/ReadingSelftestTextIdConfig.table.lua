-- The self-test's questions, in the order shown. Answer is 0 to 3 for A to D.
local rows = columns "Id TestId QuestionLanguage OptionLanguage ParseLanguage Answer"
local id = 0
for _, theme in ipairs(include("_self_tests.lua")) do
  for _, test in ipairs(theme.articles) do
    for _, q in ipairs(test.questions) do
      id = id + 1
      rows:add(id, test.article, q[1], q[2], q[4], q[3])
    end
  end
end
return rows
