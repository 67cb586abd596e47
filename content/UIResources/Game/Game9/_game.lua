-- Rounds a grade; later grades have fewer, since each drops more words.
local ROUNDS = {8, 8, 8, 7, 7, 6, 6}

return include("../_games.lua") {
  id = 9,
  ability = "memory",
  timing = "LevelNegative",
  picture = "emoji:brick",
  colours = {"#7A3B2E", "#C7723F"},
  trains = {6, 7, 17},
  variants = {{"中文词语", "Chinese"}, {"英文单词", "English"}},
  top = {bonus = false, progress = false},
  name = {"词语叠叠高", "Word Stack"},
  concept = {"词语一个个落下叠高，选出刚才没有出现过的词", "Words drop onto a stack: pick the one that was not shown"},
  theory = {
    "阅读时，眼睛扫过的词要在脑中短暂停留，才能连成句子。每个词只亮一下就被盖住，逼着你一眼记住它；"
      .. "从选项中认出“陌生人”，又要把刚看过的词逐一核对。这样练的是瞬时记忆和工作记忆，读得快也记得住。",
    "While you read, each word must stay in mind a moment to join the sentence. Here a word shows only until the next "
      .. "one covers it, so you must take it in at a glance; spotting the stranger among the options means checking "
      .. "every word you just saw. It trains the flash and working memory that let you read fast and still remember.",
  },
  skill = {
    "每落下一个词，就在心里默念一遍，把它们串成一个小故事。选的时候先排除记得的词，剩下的就是答案。",
    "Say each word to yourself as it lands and link them into a little story. When you choose, strike out the words "
      .. "you remember: what is left is the answer.",
  },

  grade = function(grade)
    local count, seconds, points = ROUNDS[grade], round(ramp(1.3, 0.6, grade, 7), 0.05), 10 + 2 * (grade - 1)
    local words, rounds = 2 + grade, {}
    for index = 1, count do
      -- From the second grade on, the first rounds drop one word fewer, to warm up.
      local shown = (grade > 1 and index <= count // 3) and words - 1 or words
      rounds[index] = {
        WordsCount = shown, DisplayTime = seconds, OptionRightCount = 1, OptionWrongCount = shown - 1,
        CorrectScore = points, IncorrectScore = points, PunishTime = 3,
      }
    end
    local par = round(count * points * 1.1, 10)
    return {
      rounds = rounds, par = par,
      columns = {TotalTime = round(count * (3.5 + 0.4 * grade)), LevelBonusScore = 0, LevelBonusTime = 0},
      medals = {
        {rule = 1016, term = round(1.5 + 0.3 * words, 0.5), target = 20, name = {"过目不忘", "Never forget"},
         task = {"累计{target}次在{term}秒内答对", "Answer {target} times within {term} s"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1003, term = count - 2, name = {"环环相扣", "Unbroken chain"},
         task = {"连续答对{term}次", "Answer {term} in a row"}},
      },
    }
  end,
}
