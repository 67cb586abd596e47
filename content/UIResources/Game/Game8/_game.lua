return include("../_games.lua") {
  id = 8,
  ability = "concentration",
  timing = "RoundNegative",
  picture = "emoji:artist-palette",
  colours = {"#2B3674", "#6B4FA8"},
  trains = {11, 12, 14},
  name = {"字色辨别", "Colour Words"},
  concept = {"判断字的意思和它的颜色是否一致", "Say whether a word names its own colour"},
  theory = {
    "看到一个字，大脑会不由自主地先读出它的意思。当字义和颜色互相矛盾时，你必须压下这个冲动，才能做出正确的判断。"
      .. "反复练习这种“刹车”，阅读时就更容易排除干扰，把注意力留在真正重要的内容上。",
    "The brain reads a word before it can help it. When the word and its ink disagree, you must hold that impulse back "
      .. "to judge correctly. Practising this brake makes it easier to ignore distractions and stay with the text.",
  },
  skill = {
    "先看圆环的颜色，在心里说出它的名字，再和中间的字对一对。先求准、再求快，连续答对还能让得分翻倍。",
    "Name the ring's colour to yourself first, then compare it with the word. Be right before you are quick: a streak "
      .. "multiplies your score.",
  },

  grade = function(grade)
    local count, seconds, points = 22 + 4 * grade, ramp(5, 1.7, grade, 7), 10 + 2 * (grade - 1)
    local rounds = {}
    for index = 1, count do
      local time = round(seconds * ramp(1.1, 0.85, index, count), 0.1)
      rounds[index] = {
        ColorCount = math.min(round(grade + ramp(2, 3, index, count)), 8),
        -- A wrong answer ends the round too, so its penalty takes the whole bonus.
        RoundTimes = time, BonusTime = round(time * 0.7, 0.1), PunishTime = round(time * 0.7, 0.1),
        CorrectScore = points, IncorrectScore = points, BonusScore = points,
      }
    end
    local par = round(count * points * 2, 10)
    return {
      rounds = rounds, par = par,
      medals = {
        {highScore = {"高分时刻", "High score"}},
        {rule = 1013, name = {"明察秋毫", "Flawless"}, task = {"一局之中全部答对", "Finish without a mistake"}},
        {rule = 1014, term = round(seconds / 2, 0.1), target = count, name = {"眼疾手快", "Quick eye"},
         task = {"累计{target}次在{term}秒内答对", "Answer {target} times within {term} s"}},
      },
    }
  end,
}
