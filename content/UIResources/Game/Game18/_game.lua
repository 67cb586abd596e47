-- Darts, disc speeds (slowest, fastest, degrees a second), the seconds of a speed cycle and of its rest, and dart speed.
local GRADES = {
  {4, 40, 80, 4.0, 1.2, 1.6},
  {5, 45, 100, 3.8, 1.0, 1.7},
  {5, 55, 120, 3.5, 0.9, 1.8},
  {6, 60, 140, 3.2, 0.8, 1.9},
  {6, 70, 160, 3.0, 0.6, 2.0},
  {7, 80, 180, 2.8, 0.5, 2.1},
  {7, 90, 200, 2.5, 0.4, 2.2},
}

return include("../_games.lua") {
  id = 18,
  ability = "concentration",
  timing = "RoundNegative",
  picture = "emoji:flying-disc",
  colours = {"#101A3A", "#5B2E7A"},
  trains = {12, 13, 14},
  name = {"转盘飞镖", "Spinning Disc"},
  concept = {"看准时机投出飞镖，别碰到转盘上已有的飞镖", "Throw each dart into the spinning disc without touching the others"},
  theory = {
    "转盘时快时慢，飞镖越插越多，空隙越来越小。你要一边盯住转盘的节奏，一边等待合适的空隙，"
      .. "既不能急躁乱投，也不能错过时机。这种“盯住、等待、出手”的练习，能让阅读时的注意力更稳、更持久。",
    "The disc speeds up and slows down, and every dart narrows the gaps. You must follow its rhythm and wait for "
      .. "a gap, neither rushing nor missing it. Watching, waiting and acting trains steady attention for reading.",
  },
  skill = {
    "别盯着飞镖，盯住转盘底部：看到一段空隙转过来时再出手。转盘变慢时最好投。",
    "Watch the bottom of the disc, not the dart: throw as a gap comes round. The slow moments are the best.",
  },

  answers = function(row) return row.DartsCount end,
  grade = function(grade)
    local darts, slowest, fastest, cycle, rest, speed = table.unpack(GRADES[grade])
    local count, points = 4 + grade // 2, 10 + 2 * (grade - 1)
    local time = round(4 + darts * 2.2, 1)
    local rounds = {}
    for index = 1, count do
      rounds[index] = {
        DartsCount = darts, DartsSpeed = speed, CycleTime = cycle, LastSlowestTime = rest,
        MinRotateSpeed = slowest, MaxRotateSpeed = round(fastest * ramp(0.9, 1, index, count)),
        RoundTimes = time, PunishTime = 2, BonusTime = round(time * 0.6, 0.1),
        CorrectScore = points, IncorrectScore = points, BonusScore = points,
      }
    end
    local par = round(count * darts * points * 1.2, 10)
    local perDart = round(time * 0.4 / darts, 0.1)
    return {
      rounds = rounds, par = par,
      medals = {
        {highScore = {"百发百中", "Sharpshooter"}},
        {rule = 1003, term = darts * 2, name = {"稳准连投", "Steady hand"},
         task = {"连续投中{term}支飞镖", "Land {term} darts in a row"}},
        {rule = 1023, term = perDart, target = count, name = {"眼疾手快", "Quick throws"},
         task = {"累计{target}轮平均每支飞镖用时不超过{term}秒", "Finish {target} rounds within {term} s a dart"}},
      },
    }
  end,
}
