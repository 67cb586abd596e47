local SECONDS = 60
-- For each grade, its opening round and the round that follows until the clock runs out: the kinds, the characters
-- and the colours of each, and how many upright kinds get one turned look-alike and how many get both. Every kind shows
-- twice but the odd one out, so a grid holds twice the kinds less one.
local GRADES = {
  {{3, 3, 1, 0, 0}, {4, 4, 1, 0, 0}},
  {{5, 3, 2, 0, 0}, {6, 3, 2, 0, 0}},
  {{5, 3, 2, 1, 0}, {6, 3, 2, 1, 0}},
  {{6, 3, 2, 1, 0}, {7, 3, 2, 1, 1}},
  {{7, 2, 2, 1, 1}, {8, 3, 2, 2, 1}},
  {{8, 2, 2, 2, 1}, {10, 3, 2, 2, 2}},
  {{10, 2, 2, 2, 2}, {10, 2, 2, 0, 3}},
}
local OPENING_ROUNDS = 4

return include("../_games.lua") {
  id = 2,
  ability = "vision",
  timing = "LevelNegative",
  picture = "emoji:magnifying-glass-tilted-left",
  colours = {"#14506E", "#2A9D8F"},
  trains = {2, 4, 1},
  canSkip = true,
  top = {bonus = false, progress = false},
  name = {"找不同", "Odd One Out"},
  concept = {"每个字都有双胞胎，只有一个没有，把它找出来", "Every character has a twin but one: find it"},
  theory = {
    "阅读时，眼睛要在一行行字里快速分辨形状相近的字。在一群相似的字里找出唯一的“单身”，锻炼的正是这种又快又准的视觉搜索和细节辨别。",
    "Reading asks the eyes to tell similar characters apart at speed. Finding the single one in a crowd of look-alikes "
      .. "trains that quick and careful visual search.",
  },
  skill = {
    "不要一个个地比，先扫一眼整片，找出颜色或朝向与众不同的那一块。侧躺的字最容易骗人，看清它朝左还是朝右。",
    "Do not compare one by one: sweep the whole grid for a colour or a turn that stands out. Turned characters fool the "
      .. "eye, so check which way each one lies.",
  },

  grade = function(grade)
    local points, rounds = 8 + 2 * grade, {}
    for index, plan in ipairs({GRADES[grade][1], GRADES[grade][2]}) do
      local row = {
        ElementCount = 2 * plan[1] - 1, ElementTypeCount = plan[1], PatternCount = plan[2], ColorCount = plan[3],
        SingleRotate = plan[4], DoubleRotate = plan[5], CorrectScore = points, IncorrectScore = points, PunishTime = 3,
      }
      for _ = 1, index == 1 and OPENING_ROUNDS or 1 do rounds[#rounds + 1] = row end
    end
    -- An average player's seconds a find, on the clock that runs only while a grid is open.
    local seconds = ramp(2, 6, grade, 7)
    local par = round(SECONDS / seconds * points * 1.5, 10)
    return {
      rounds = rounds, repeats = true, hearts = 3, par = par,
      columns = {TotalTime = SECONDS, LevelBonusScore = 0, LevelBonusTime = 0},
      medals = {
        {rule = 1008, term = round(seconds * 0.8, 0.1), target = 3, name = {"快人快眼", "Quick eye"},
         task = {"连续{target}次都在{term}秒内找到", "Find {target} in a row, each within {term} s"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1003, term = 8 + grade, name = {"环环相扣", "Unbroken chain"},
         task = {"连续找对{term}次", "Find {term} in a row"}},
      },
    }
  end,
}
