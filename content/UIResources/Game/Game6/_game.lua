local ROUNDS, SECONDS = 12, 50
-- For each grade: how far back, then the options and the look-alikes of its first half and of its second.
local GRADES = {
  {1, {3, 0}, {6, 0}}, {1, {6, 2}, {6, 4}}, {2, {3, 0}, {6, 0}}, {2, {6, 2}, {6, 4}},
  {2, {6, 6}, {9, 8}}, {3, {6, 2}, {6, 4}}, {3, {6, 6}, {9, 8}},
}

return include("../_games.lua") {
  id = 6,
  ability = "memory",
  timing = "LevelNegative",
  picture = "emoji:counterclockwise-arrows-button",
  colours = {"#6A2C70", "#C4587A"},
  trains = {7, 9, 4},
  top = {bonus = false, progress = false},
  name = {"回看选图", "Look Back"},
  concept = {"图画一张张出现，选出前面出现过的那一张", "Pictures pass by: pick the one from a few steps back"},
  theory = {
    "读懂一个长句，需要一边接收新内容，一边留住刚读过的内容。不断记住新图、回想旧图，锻炼的就是这种随时更新的工作记忆。",
    "To follow a long sentence you must take in new words while holding the ones just read. Storing each new picture "
      .. "while recalling an older one trains that working memory.",
  },
  skill = {
    "给每张图起个短名字，连同朝向在心里排成一队。作答之前先记住窗口里的新图，当心左右翻转的“冒牌货”。",
    "Give each picture a short name and keep them in a queue. Note the new one before you answer, and beware of mirror images.",
  },

  grade = function(grade)
    local back, points, rounds = GRADES[grade][1], 8 + 2 * grade, {}
    for index = 1, ROUNDS do
      local options = GRADES[grade][index <= ROUNDS / 2 and 2 or 3]
      rounds[index] = {
        backNumber = back, OptionsNumber = options[1], SimilarOptionsNumber = options[2],
        CorrectScore = points, IncorrectScore = points, PunishTime = 2,
      }
    end
    local par = round((24 - 3 * back) * points * 1.8, 10)
    return {
      rounds = rounds, repeats = true, hearts = 5, par = par,
      columns = {TotalTime = SECONDS, LevelBonusScore = 0, LevelBonusTime = 0},
      medals = {
        {rule = 1014, term = 1.5 + back / 2, target = 30, name = {"眼疾手快", "Quick eye"},
         task = {"累计{target}次在{term}秒内答对", "Answer {target} times within {term} s"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1003, term = 7 + grade // 2, name = {"环环相扣", "Unbroken chain"},
         task = {"连续答对{term}次", "Answer {term} in a row"}},
      },
    }
  end,
}
