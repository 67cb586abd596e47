local SECONDS = 75
-- For each grade, its opening round and the round that follows until the clock runs out: the books on the shelves, and
-- how many of them fit the topic.
local GRADES = {
  {{4, 1}, {4, 2}}, {{6, 2}, {8, 2}}, {{8, 2}, {8, 3}}, {{8, 3}, {10, 3}},
  {{10, 3}, {12, 4}}, {{12, 4}, {12, 5}}, {{12, 5}, {12, 5}},
}
local OPENING_ROUNDS = 2

return include("../_games.lua") {
  id = 17,
  ability = "understanding",
  timing = "LevelNegative",
  picture = "emoji:books",
  colours = {"#5B3A29", "#A0673E"},
  trains = {18, 21, 17},
  top = {bonus = false, progress = false, hearts = false, combo = false},
  name = {"图书管理员", "Librarian"},
  concept = {"从书架上挑出与主题相关的书", "Pick the books that fit the topic from the shelves"},
  theory = {
    "读书前先判断一本书讲什么、和自己要找的有没有关系，是高效阅读的第一步。只看书名就抓住它的主题，锻炼的正是这种快速理解和信息筛选的能力。",
    "Knowing what a book is about, and whether it serves what you seek, is the first step of reading well. Judging a "
      .. "topic from a title alone trains that quick grasp of meaning and that sifting of information.",
  },
  skill = {
    "先记住题目要几本、什么主题，再一排排扫过书名。拿不准的书可以先放进空位，看完再把不合适的点回书架。",
    "Note how many books the topic asks for, then sweep the shelves row by row. Put a doubtful book in a slot for now, "
      .. "and tap it back to the shelf if it does not fit.",
  },

  grade = function(grade)
    local points, rounds = 20 + 5 * grade, {}
    for index, plan in ipairs({GRADES[grade][1], GRADES[grade][2]}) do
      local row = {TotalBookCount = plan[1], AnswerBookCount = plan[2], CorrectScore = points, IncorrectScore = 0,
                   PunishTime = 0}
      for _ = 1, index == 1 and OPENING_ROUNDS or 1 do rounds[#rounds + 1] = row end
    end
    -- An average player's seconds a round, on the clock that runs only while the shelves are open, and their share of
    -- the fitting books.
    local seconds = ramp(7, 18, grade, 7)
    local par = round(SECONDS / seconds * points * 0.85, 10)
    return {
      rounds = rounds, repeats = true, hearts = 0, par = par,
      columns = {TotalTime = SECONDS, LevelBonusScore = 0, LevelBonusTime = 0},
      medals = {
        {highScore = {"高分时刻", "High score"}},
        {rule = 1018, term = round(seconds * 0.8), name = {"手脚麻利", "Nimble"},
         task = {"平均每轮不超过{term}秒", "Take at most {term} s a round"}},
        {rule = 1022, term = 1, name = {"慧眼识书", "Book sense"},
         task = {"一局之中每轮都选全相关的书", "Find every fitting book in every round"}},
      },
    }
  end,
}
