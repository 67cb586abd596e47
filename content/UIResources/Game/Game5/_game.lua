-- Each grade's grids, as rows and then columns.
local MAPS = {{33, 33, 33}, {33, 33, 43}, {33, 43, 43}, {43, 43, 44}, {43, 44, 44}, {44, 44, 54}, {44, 54, 54, 54}}

return include("../_games.lua") {
  id = 5,
  ability = "understanding",
  timing = "RoundNegative",
  picture = "emoji:framed-picture",
  colours = {"#0F5A63", "#2C9C8A"},
  trains = {17, 4, 12},
  variants = {{"中文词语", "Chinese"}, {"英文单词", "English"}},
  name = {"辨词揭画", "Spot the Typo"},
  concept = {"判断词语写得对不对，揭开藏着的图画", "Judge each word's spelling to uncover a picture"},
  theory = {
    "熟练的读者不是一笔一画地认字，而是一眼认出整个词的样子。在有限的时间里分辨词语的正误，能让词形在脑中更清晰，阅读时认得更快、更准。",
    "Skilled readers know a word by its whole shape. Telling right spellings from wrong ones against the clock sharpens "
      .. "those shapes, so you recognise words faster and more surely.",
  },
  skill = {
    "先整体看一眼，再想想词的意思：错字往往读音相同，意思却对不上。每轮结束时，留意答错的词该怎么写。",
    "Take in the whole word: a wrong form usually sounds right but looks odd. After each round, study the ones you missed.",
  },

  -- Each tile of the board may be a right tap.
  answers = function(row) return (row.MapId // 10) * (row.MapId % 10) end,
  grade = function(grade)
    local pace, points, rounds, total = ramp(4.5, 1.3, grade, 7), 8 + 2 * grade, {}, 0
    for index, map in ipairs(MAPS[grade]) do
      local tiles = (map // 10) * (map % 10)
      local time = round(tiles * pace)
      rounds[index] = {
        MapId = map, TruePercentage = 0.4 + 0.1 * (index % 3), RoundTimes = time, PunishTime = 1, BonusTime = time,
        CorrectScore = points, IncorrectScore = points, BonusScore = points * 5,
      }
      total = total + tiles
    end
    local par = round(total * points * 1.4, 10)
    return {
      rounds = rounds, hearts = 5, par = par,
      medals = {
        {rule = 1011, term = grade < 5 and 1 or 0, name = {"字字分明", "Careful reader"},
         task = grade < 5 and {"平均每轮答错不到2次", "Average under 2 mistakes a round"}
           or {"平均每轮答错不到1次", "Average under 1 mistake a round"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1012, term = round(total / #rounds * pace * 0.75), name = {"一目了然", "At a glance"},
         task = {"平均每轮用时不超过{term}秒", "Average {term} s a round or less"}},
      },
    }
  end,
}
