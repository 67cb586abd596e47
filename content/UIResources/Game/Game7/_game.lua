-- For each grade: the board's map, the share of its cells scrambled, and its rounds. Four columns are idioms, five
-- and seven the lines of Tang quatrains.
local GRADES = {
  {34, 0.25, 4},
  {34, 0.35, 4},
  {35, 0.35, 4},
  {44, 0.35, 3},
  {45, 0.4, 3},
  {37, 0.35, 3},
  {47, 0.45, 2},
}

return include("../_games.lua") {
  id = 7,
  ability = "understanding",
  timing = "RoundPositive",
  picture = "emoji:scroll",
  colours = {"#2B5F3A", "#5FA65A"},
  trains = {17, 18, 19},
  top = {hearts = false},
  canSkip = true,
  variants = {{"中文诗句", "Chinese lines"}, {"英文句子", "English lines"}},
  name = {"诗句华容道", "Sliding Lines"},
  concept = {"滑动文字块，把打乱的诗句还原成原来的样子", "Slide the tiles until the scrambled lines read right again"},
  theory = {
    "读懂一句话，靠的是把字词连成意思。打乱的诗句要靠对语句的理解才能排回原样，眼睛在字块间来回比对，也练了整体把握一段文字的能力。",
    "Understanding a sentence means joining its words into meaning. Putting scrambled lines back in order leans on that "
      .. "sense of the whole, while the eyes keep comparing the pieces.",
  },
  skill = {
    "开局那两秒先把原句读一遍。先把第一行排好，再排第二行，最后一行和最后一列留到最后一起调。想不起来就按住“看答案”。",
    "Read the lines in the two seconds at the start. Put the first row right, then the next, and leave the last row and "
      .. "column for the end. Hold the answer button when you forget.",
  },

  grade = function(grade)
    local map, share, count = table.unpack(GRADES[grade])
    local cells = (map // 10) * (map % 10)
    local points = 20 + 5 * grade
    -- An average player's seconds for a board: a couple of slides for each cell out of place.
    local seconds = round(cells * share * 2 * ramp(2.5, 2, grade, 7))
    local rounds = {}
    for index = 1, count do
      rounds[index] = {Mapid = map, ConfusionRatio = share, CorrectScore = points, IncorrectScore = 0,
                       BonusScore = points, BonusTime = seconds}
    end
    local par = round(count * points * 1.5, 10)
    return {
      rounds = rounds, hearts = 3, par = par,
      medals = {
        {rule = 1010, term = round(count * seconds * 1.2, 5), name = {"妙手回春", "Quick hands"},
         task = {"{term}秒内完成全部诗句", "Finish every board within {term} s"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1015, term = round(ramp(3, 1.5, grade, 7), 0.1), name = {"行云流水", "Smooth moves"},
         task = {"平均每步不超过{term}秒", "Take at most {term} s a slide on average"}},
      },
    }
  end,
}
