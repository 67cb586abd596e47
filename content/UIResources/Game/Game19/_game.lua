-- Circles, the numbers' range, obstacle speed (screen widths a second), seconds between obstacles, the share of
-- birds, and the seconds of a jump: long enough for the widest obstacle to pass under the runner.
local GRADES = {
  {3, {1, 20}, 0.30, 3.4, 0.0, 0.95},
  {4, {1, 50}, 0.34, 3.1, 0.1, 0.9},
  {4, {10, 99}, 0.38, 2.9, 0.2, 0.85},
  {5, {20, 99}, 0.42, 2.7, 0.25, 0.8},
  {5, {100, 499}, 0.46, 2.5, 0.3, 0.75},
  {6, {300, 699}, 0.50, 2.3, 0.35, 0.72},
  {7, {700, 999}, 0.55, 2.1, 0.4, 0.7},
}
local ROUNDS, SECONDS = 12, 70

return include("../_games.lua") {
  id = 19,
  ability = "concentration",
  timing = "LevelNegative",
  picture = "emoji:person-running",
  colours = {"#123A63", "#3E7CB1"},
  trains = {15, 11, 12},
  name = {"跑酷比大小", "Number Run"},
  concept = {"点出最大的数，同时让小人跳过障碍", "Tap the largest number, and make the runner jump the obstacles"},
  theory = {
    "上面要比较数字，下面要盯着障碍，两件事同时进行。大脑要在两个任务之间快速分配和切换注意力，"
      .. "还不能被圆的大小和移动迷惑。这种练习能提升注意分配能力，让你读书时边读边想也不分心。",
    "Compare numbers above while watching the obstacles below. Your attention is shared and switched between two tasks, "
      .. "undistracted by the circles' sizes and motion. It trains divided attention, so you can read and think at once.",
  },
  skill = {
    "用余光留意下面的障碍，障碍快到脚下时再按跳；其余时间专心比数字，先比位数再比最高位。",
    "Keep the obstacles in the corner of your eye and jump when one is close; otherwise compare digits and leading figures.",
  },

  -- An obstacle jumped scores too, one each time the level's clock lets one come.
  extra = function(level, ratio)
    local last = level.rounds[#level.rounds]
    return last.ObstacleCorrectScore * ratio * math.ceil(level.columns.TotalTime / last.ObstacleRefreshTime)
  end,
  grade = function(grade)
    local count, range, speed, every, birds, jump = table.unpack(GRADES[grade])
    local points, rounds = 8 + 2 * grade, {}
    for index = 1, ROUNDS do
      local total = count + round(ramp(0, 2, index, ROUNDS))
      rounds[index] = {
        TotalNum = total, MovingNum = round(total * ramp(0, 0.5, grade, 7) * index / ROUNDS),
        MovingSpeed = round(ramp(0.06, 0.18, grade, 7), 0.01), ValueRange = range,
        GraphicalRange = {0.55, round(ramp(1.2, 1.0, grade, 7), 0.05)}, GraphicalCloseUp = 0.07,
        RunSpeed = speed, BgSpeed = round(speed * 0.4, 0.01), ObstacleRefreshTime = every, ObstacleFly = birds,
        ObstacleCorrectScore = 5, ObstacleIncorrectScore = 10, JumpTime = jump,
        CorrectScore = points, IncorrectScore = points, PunishTime = 3,
      }
    end
    local par = round(ROUNDS * points * 0.9 + SECONDS / every * 5 * 0.5, 10)
    local quick = round(ramp(2.5, 3.5, grade, 7), 0.5)
    return {
      rounds = rounds, par = par, repeats = true,
      columns = {TotalTime = SECONDS, LevelBonusScore = 0, LevelBonusTime = 0},
      medals = {
        {highScore = {"健步如飞", "Fleet of foot"}},
        {rule = 1024, name = {"一路无阻", "Clear run"}, task = {"一局之中一次也不被绊倒", "Never trip in a game"}},
        {rule = 1025, term = quick, name = {"眼疾手快", "Quick eye"},
         task = {"一局之中每轮都在{term}秒内作答", "Answer every round within {term} s in a game"}},
      },
    }
  end,
}
