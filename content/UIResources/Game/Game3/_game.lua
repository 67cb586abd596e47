-- For each grade, the side of each round's grid: 5 has 6 words round a one-cell centre, 6 has 8 round four cells, 7 has 12.
local GRADES = {{5, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}, {7, 7}, {7, 7}}
local HEARTS = {5, 5, 4, 4, 3, 3, 2}

local function taps(side) return side * side - (side % 2 == 0 and 4 or 1) end

return include("../_games.lua") {
  id = 3,
  ability = "vision",
  timing = "RoundPositive",
  picture = "emoji:cyclone",
  colours = {"#3B2A73", "#7A5CC4"},
  trains = {1, 3, 2},
  variants = {{"中文成语", "Idioms"}, {"英文单词", "Words"}},
  name = {"字环寻踪", "Round the Centre"},
  concept = {"眼睛盯住中心，按顺序点出成语的每一个字", "Keep your eyes on the centre and tap each word's letters in order"},
  theory = {
    "会快速阅读的人，一眼能看清的不只是一个字，而是周围的一片。盯住中心、用余光找字，锻炼的正是这种不动眼睛也能看得更宽的视野。",
    "Fast readers take in more than one word at a glance. Finding letters out of the corner of your eye, while you "
      .. "look only at the centre, widens what one look can see.",
  },
  skill = {
    "别让眼睛跟着手跑。视线留在中心，先用余光感觉下一个字在哪一圈、哪一边，再点下去。",
    "Do not let your eyes follow your hand. Keep them on the centre, feel with the corner of your eye which ring and "
      .. "side the next one is on, then tap.",
  },

  answers = function(row) return taps(row.MapId) end,
  grade = function(grade)
    local points, rounds, total = 4 + grade, {}, 0
    -- An average player's seconds a tap.
    local seconds = ramp(1.6, 0.8, grade, 7)
    for index, side in ipairs(GRADES[grade]) do
      rounds[index] = {
        MapId = side, CorrectScore = points, IncorrectScore = points,
        BonusScore = points * 4, BonusTime = round(taps(side) * seconds),
      }
      total = total + taps(side)
    end
    local par = round(total * points * 1.2, 10)
    return {
      rounds = rounds, hearts = HEARTS[grade], par = par,
      medals = {
        {rule = 1009, term = round(seconds, 0.1), target = round(total / 2), name = {"眼疾手快", "Quick hands"},
         task = {"{target}次在上一个字后{term}秒内点对", "{target} right taps, each within {term} s of the last"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1003, term = 8 + 2 * grade, name = {"一气呵成", "In one breath"},
         task = {"连续点对{term}次", "Tap {term} right in a row"}},
      },
    }
  end,
}
