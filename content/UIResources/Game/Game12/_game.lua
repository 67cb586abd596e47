-- The template has a star for each.
local ROUNDS = 24
local VALUES = {{1, 30}, {1, 60}, {10, 99}, {40, 99}, {100, 499}, {300, 699}, {780, 899}}

return include("../_games.lua") {
  id = 12,
  ability = "vision",
  timing = "RoundPositive",
  picture = "emoji:milky-way",
  colours = {"#0D1240", "#45429B"},
  trains = {2, 22, 11},
  name = {"星空寻数", "Starry Numbers"},
  concept = {"别被圆的大小迷惑，点出最大的数", "Tap the largest number, whatever its circle's size"},
  theory = {
    "又大又会动的东西最容易抢走目光，可重要的信息未必显眼。在大大小小的圆里迅速比较数字，能训练你有目的地扫视，在一页文字中更快找到关键内容。",
    "Large and moving things catch the eye, but what matters may not stand out. Comparing numbers among such circles "
      .. "trains you to scan with a purpose, and to find the key facts on a page sooner.",
  },
  skill = {
    "先比位数和最高位，心里只留下目前最大的那个数，扫完一遍就出手。别漏掉角落里的小圆。",
    "Compare the leading digits, and keep only the largest so far in mind. Do not overlook small circles in the corners.",
  },

  grade = function(grade)
    local points, rounds, seconds = 8 + 2 * grade, {}, round(ramp(2.6, 3.4, grade, 7), 0.1)
    for index = 1, ROUNDS do
      local count = round(2 + grade + ramp(0, 3, index, ROUNDS))
      rounds[index] = {
        TotalNum = count, MovingNum = round(count * ramp(0, 0.6, grade, 7) * index / ROUNDS),
        MovingSpeed = round(ramp(0.08, 0.22, grade, 7), 0.01), ValueRange = VALUES[grade],
        GraphicalRange = {0.55, round(ramp(1.25, 1.05, grade, 7), 0.05)}, GraphicalCloseUp = 0.07,
        CorrectScore = points, IncorrectScore = points, BonusScore = points, BonusTime = 2 * seconds,
      }
    end
    local par = round(ROUNDS * points * 2, 10)
    return {
      rounds = rounds, par = par,
      medals = {
        {highScore = {"高分时刻", "High score"}},
        {rule = 1015, term = seconds, name = {"快如流星", "Shooting star"},
         task = {"平均每题用时不超过{term}秒", "Average {term} s an answer or less"}},
        {rule = 1003, term = 8 + grade, name = {"繁星满天", "Starry sky"}, task = {"连续答对{term}次", "Answer {term} in a row"}},
      },
    }
  end,
}
