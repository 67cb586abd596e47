-- For each grade: planets, chosen ones, swap steps, pairs a step, and the first, the decrease and the least seconds.
local GRADES = {
  {6, 1, 4, 1, 1.2, 0.05, 0.9}, {6, 2, 5, 1, 1.1, 0.08, 0.8}, {8, 2, 6, 2, 1.0, 0.08, 0.7},
  {8, 3, 7, 2, 0.9, 0.08, 0.6}, {10, 3, 8, 2, 0.85, 0.08, 0.5}, {10, 4, 9, 3, 0.8, 0.07, 0.45},
  {12, 4, 10, 3, 0.75, 0.06, 0.4},
}
local ROUNDS = 5

return include("../_games.lua") {
  id = 14,
  ability = "concentration",
  timing = "RoundPositive",
  picture = "emoji:ringed-planet",
  colours = {"#0B1026", "#3A2A7A"},
  trains = {5, 13, 15},
  top = {progress = false},
  name = {"星球换位", "Planet Swap"},
  concept = {"选几个星球记住，看它们两两换位，再把它们找出来", "Choose planets, follow them as they swap, and find them again"},
  theory = {
    "读书时目光要稳稳地跟住一行字，不被周围的字带偏。一边盯住几个一模一样的星球穿梭换位，一边不丢掉任何一个，"
      .. "锻炼的是视觉追踪和持续专注。",
    "Reading asks your eyes to stay on the line and not drift. Following several identical planets as they trade "
      .. "places, without losing one, trains visual tracking and staying focused.",
  },
  skill = {
    "别只盯着一个星球，用余光把选中的几个看成一个整体的形状。换位越来越快时，目光放在圆环中央，更容易看全。",
    "Do not stare at one planet: see the chosen ones together as a shape. As the swaps speed up, rest your gaze in the "
      .. "middle of the ring to keep them all in view.",
  },

  answers = function(row) return row.TargetStarNum end,
  grade = function(grade)
    local stars, targets, steps, pairs, first, down, least = table.unpack(GRADES[grade])
    local points, rounds = 10 + 2 * (grade - 1), {}
    for index = 1, ROUNDS do
      rounds[index] = {
        StarNum = stars, TargetStarNum = targets, ChangeNum = steps, ChangeGroup = pairs,
        ChangeTime = first, ChangeTimeDown = down, ChangeTimeMin = least,
        CorrectScore = points, IncorrectScore = points, BonusScore = points, BonusTime = 4 + 2 * targets,
      }
    end
    local par = round(ROUNDS * targets * points * 1.2, 10)
    local findSeconds = round(1 + 1.2 * targets, 0.5)
    return {
      rounds = rounds, par = par,
      medals = {
        {highScore = {"高分时刻", "High score"}},
        {rule = 1013, name = {"明察秋毫", "Flawless"}, task = {"一局之中全部找对", "Find every planet without a mistake"}},
        {rule = 1018, term = findSeconds, name = {"目光如炬", "Eagle eye"},
         task = {"平均每轮在{term}秒内找完", "Find them all within {term} s a round on average"}},
      },
    }
  end,
}
