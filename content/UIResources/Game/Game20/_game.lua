-- For each grade: target cards, the kinds of change of a look-alike (2: no figures), options, look-alikes among them.
local GRADES = {
  {2, 2, 4, 1}, {2, 2, 6, 2}, {3, 1, 6, 2}, {3, 3, 6, 3}, {3, 3, 8, 4}, {3, 3, 9, 6}, {3, 3, 9, 8},
}

return include("../_games.lua") {
  id = 20,
  ability = "concentration",
  timing = "LevelNegative",
  picture = "emoji:diamond-with-a-dot",
  colours = {"#0F4C5C", "#2A9D8F"},
  trains = {13, 15, 21},
  top = {bonus = false, progress = false},
  name = {"三卡合一", "Three Cards"},
  concept = {"取第一张卡的颜色、第二张的形状、第三张的图案，找出合成的那一个",
             "Take card 1's colour, card 2's form and card 3's figure, and find that shape"},
  theory = {
    "读书时，要把分散在几句话里的信息合在一起，才能读懂一段话。每张卡只给出一条线索，你要把它们在脑中拼成一个整体，"
      .. "再在一堆相似的图形里排除干扰、找到它。这练的是注意的分配和信息的整合。",
    "To understand a passage you must join facts spread over several sentences. Each card gives one clue; you put them "
      .. "together in your mind, then find the result among look-alikes. It trains dividing attention and joining facts.",
  },
  skill = {
    "先在心里说出目标，比如“红色的圆，里面是月亮”，再一项一项去核对。相似的图形往往只差一处，连图案的颜色也要看清。",
    "Say the target to yourself first, such as \"a red circle with a moon\", then check one thing at a time. Look-alikes "
      .. "differ in only one thing, even the colour of the figure.",
  },

  grade = function(grade)
    local cards, kinds, options, similar = table.unpack(GRADES[grade])
    local count, points = grade < 4 and 12 or 10, 10 + 2 * (grade - 1)
    local rounds = {}
    for index = 1, count do
      -- The first rounds of a grade have one look-alike fewer, to warm up.
      rounds[index] = {
        ConditionDimension = cards, OptionDimension = kinds, OptionCount = options,
        SimilarOptionCount = index <= 2 and math.max(similar - 1, 0) or similar,
        CorrectScore = points, IncorrectScore = points, PunishTime = 3,
      }
    end
    local par = round(count * points * 1.1, 10)
    local seconds = 3 + 0.4 * grade
    return {
      rounds = rounds, par = par,
      columns = {TotalTime = round(count * seconds), LevelBonusScore = 0, LevelBonusTime = 0},
      medals = {
        {rule = 1026, term = 1, name = {"稳中求准", "Steady hand"}, task = {"一局之中最多答错{term}次", "Make at most {term} mistake"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1015, term = round(seconds, 0.5), name = {"又快又准", "Quick and sure"},
         task = {"一局中平均每题用时不超过{term}秒", "Take at most {term} s a question on average"}},
      },
    }
  end,
}
