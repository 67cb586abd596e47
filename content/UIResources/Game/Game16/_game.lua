-- Notations, elements, seconds a round, and rounds.
local GRADES = {
  {1, 6, 20, 4},
  {2, 8, 22, 4},
  {2, 10, 24, 4},
  {3, 12, 26, 3},
  {3, 13, 25, 3},
  {4, 14, 26, 3},
  {4, 16, 26, 3},
}

return include("../_games.lua") {
  id = 16,
  ability = "vision",
  timing = "RoundNegative",
  picture = "emoji:sparkles",
  colours = {"#141B4D", "#4A3C8F"},
  trains = {5, 2, 16},
  name = {"萤火连线", "Firefly Trail"},
  concept = {"按住屏幕拖动光点，按 A、1、一、a、B、2……的顺序连起来", "Drag the light through A, 1, 一, a, B, 2 … in order"},
  theory = {
    "字母、数字和汉字数字混在一起，还在轻轻飘动。你要一边记住下一个该找什么，一边在满屏的图形中迅速找到它，"
      .. "再让光点绕开别的图形连过去。这能锻炼视觉搜索、视线追踪和在不同符号之间灵活切换的能力。",
    "Letters, numerals and Chinese numerals are mixed and drifting. Keep in mind what comes next, find it among the "
      .. "shapes and steer the light round the others to it. It trains visual search, tracking and switching between symbols.",
  },
  skill = {
    "拖动前先用眼睛找到下一个目标，再规划路线；手指不要离开屏幕，绕开挡在中间的图形。",
    "Find the next target with your eyes before you move, then plan the way; keep your finger down and go round the shapes in between.",
  },

  answers = function(row) return row.ElementCount end,
  grade = function(grade)
    local notations, elements, seconds, count = table.unpack(GRADES[grade])
    local points = 8 + 2 * grade
    local rounds = {}
    for index = 1, count do
      rounds[index] = {
        ElementTypeCount = notations, ElementCount = elements,
        RoundTimes = seconds, PunishTime = 2, BonusTime = round(seconds * 0.6, 0.1),
        CorrectScore = points, IncorrectScore = points, BonusScore = round(elements * points / 2),
      }
    end
    local par = round(count * elements * points * 0.9, 10)
    return {
      rounds = rounds, par = par,
      medals = {
        {highScore = {"流光溢彩", "Glowing trail"}},
        {rule = 1018, term = round(seconds * 0.7), name = {"一气呵成", "In one stroke"},
         task = {"平均每轮用时不超过{term}秒", "Average {term} s a round or less"}},
        {rule = 1021, term = count, name = {"丝毫不差", "Spotless"},
         task = {"一局之中{term}轮都没有连错", "Finish {term} rounds without a wrong touch"}},
      },
    }
  end,
}
