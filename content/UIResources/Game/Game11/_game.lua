local ROUNDS = 7
-- For each grade, its first round's and its last round's side, kinds, and symbols of each kind.
local BOARDS = {
  {{3, 1, 2}, {4, 1, 4}}, {{4, 1, 3}, {4, 2, 3}}, {{4, 2, 2}, {5, 2, 4}}, {{4, 2, 3}, {5, 3, 3}},
  {{5, 2, 4}, {5, 3, 4}}, {{5, 3, 3}, {6, 3, 5}}, {{6, 3, 4}, {6, 3, 6}},
}

return include("../_games.lua") {
  id = 11,
  ability = "memory",
  timing = "RoundPositive",
  picture = "emoji:four-leaf-clover",
  colours = {"#1D4A7A", "#3E8FB8"},
  trains = {8, 9, 1},
  name = {"图案寻踪", "Where Was It"},
  concept = {"记住图案的位置，再把指定的图案找出来", "Remember where the symbols are, then find one kind"},
  theory = {
    "阅读时，大脑会悄悄记下信息在页面上的位置，帮助你回头查找、理清结构。同时记住几种图案的分布，锻炼的正是这种把内容和位置绑在一起的能力。",
    "As you read, the brain notes where things are on the page, which helps you find them again. Holding several kinds "
      .. "of symbol in place trains that tie between what and where.",
  },
  skill = {
    "把同一种图案连成一个形状来记，比如三角形或一条折线，比一格一格地记要省力得多。",
    "Join the symbols of a kind into a shape, such as a triangle or a zigzag. That is far easier than cell by cell.",
  },

  answers = function(row) return row.ElementCount end,
  grade = function(grade)
    local points, rounds, taps = 8 + 2 * grade, {}, 0
    for index = 1, ROUNDS do
      local function now(column) return round(ramp(BOARDS[grade][1][column], BOARDS[grade][2][column], index, ROUNDS)) end
      rounds[index] = {
        MapId = now(1), ElementTypeCount = now(2), ElementCount = now(3), ShowTime = 1 + now(2),
        CorrectScore = points, IncorrectScore = points, BonusScore = points, BonusTime = 3 + now(3),
      }
      taps = taps + now(3)
    end
    local par = round(taps * points * 1.5, 10)
    return {
      rounds = rounds, hearts = 5, par = par,
      medals = {
        {rule = 1018, term = round(taps / ROUNDS + 1), name = {"胸有成竹", "No hesitation"},
         task = {"平均每轮用时不超过{term}秒", "Average {term} s a round or less"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1019, term = 2, name = {"历历在目", "Clear picture"},
         task = {"一局之中点错不超过{term}次", "Finish with at most {term} wrong taps"}},
      },
    }
  end,
}
