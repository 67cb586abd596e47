-- The certification exam's bank, from _vsrt_bank.lua: a row a question. The server grades against the same rows.
local bank = include("_vsrt_bank.lua")
local rows = columns [[QuestionID Example TopicId TxtId TitleId SubjectId Language Rubric TxtLanguage TxtScreenTime
  QuestionLanguage QuestionScreenTime OptionLanguage Answer SoundId SoundTime]]
local chinese = "0"

local function add(id, set, topic, series, title, part, question, article, articleSeconds, seconds, sound, soundSeconds)
  local kind, text, options, answer = question[1], question[2], question[3], question[4]
  rows:add(id, set, topic, series, title, part, chinese, kind, article, tostring(articleSeconds), text, tostring(seconds),
           options, answer, sound or "-1", soundSeconds and tostring(soundSeconds) or "-1")
end

-- Ids: the set, the part, then a running number, so that a question keeps its id when others are added.
local function numbering(set, part) local next = set * 100000 + part * 10000; return function() next = next + 1; return next end end

for _, set in ipairs({0, 1}) do
  local id = numbering(set, 1)
  for _, article in ipairs(bank.articles) do
    if article.set == set then
      for _, question in ipairs(article.questions) do
        add(id(), set, 1, article.series, article.type, 1, question, article.text, article.seconds, 120)
      end
    end
  end
  id = numbering(set, 2)
  for _, page in ipairs(bank.words) do
    if page.set == set then
      for _, question in ipairs(page.questions) do
        add(id(), set, page.topic, page.series, page.type, 2, question, "", 0, page.seconds)
      end
    end
  end
  id = numbering(set, 3)
  for _, page in ipairs(bank.listening) do
    if page.set == set then
      for _, question in ipairs(page.questions) do
        add(id(), set, page.topic, page.series, page.type, 3, question, "", 0, page.seconds, page.sound, page.soundSeconds)
      end
    end
  end
  id = numbering(set, 4)
  local knowledge = bank.knowledge
  if set == 0 then
    knowledge = {}
    for _, place in ipairs(bank.sampleKnowledge) do knowledge[#knowledge + 1] = bank.knowledge[place] end
  end
  for _, question in ipairs(knowledge) do add(id(), set, -1, -1, -1, 4, question, "", 0, set == 0 and 120 or 300) end
end
return rows
