local ROUNDS = 12

return include("../_games.lua") {
  id = 1,
  ability = "memory",
  timing = "RoundPositive",
  picture = "emoji:input-numbers",
  colours = {"#3A2A86", "#7A4FC4"},
  trains = {6, 10, 1},
  variants = {{"数字", "Digits"}, {"字母", "Letters"}},
  comboSeconds = 12,
  name = {"数字闪记", "Flash Recall"},
  concept = {"记住一闪而过的字符，再按要求输入", "Remember a flash of characters, then type them"},
  theory = {
    "一眼能记住多少内容，决定了阅读时目光每停一次能带走多少信息。把一串字符当作整体来看、来记，可以拓宽瞬时记忆的容量，让你少回读、读得更连贯。",
    "How much one glance can hold decides how much each stop of the eyes takes in. Seeing a row of characters as a whole "
      .. "widens that span, so you look back less and read more smoothly.",
  },
  skill = {
    "把字符三四个分成一组来记，像记电话号码那样。看的时候盯住中间，不要一个一个地念。",
    "Group the characters in threes or fours, like a phone number. Look at the middle, and do not spell them out.",
  },

  grade = function(grade)
    local points, rounds = 20 + 5 * grade, {}
    for index = 1, ROUNDS do
      local isReversed = grade >= 3 and index > ROUNDS - grade + 1
      local digits = round(ramp(3, 7, grade, 7) + ramp(0, 2, index, ROUNDS)) - (isReversed and 2 or 0)
      rounds[index] = {
        Digits = digits, StayTime = round(ramp(1.8, 0.9, grade, 7), 0.1), Order = isReversed,
        Covered = grade >= 4 and index % 3 == 0,
        CorrectScore = points, IncorrectScore = points, BonusScore = points - 10, BonusTime = 3 + digits,
      }
    end
    local par = round(ROUNDS * points * 1.6, 10)
    return {
      rounds = rounds, par = par,
      medals = {
        {rule = 1001, term = 3 + grade // 3, target = 15, name = {"过目不忘", "Quick recall"},
         task = {"累计{target}次在{term}秒内答对", "Answer {target} times within {term} s"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1003, term = 5 + grade // 2, name = {"一气呵成", "On a roll"},
         task = {"连续答对{term}次", "Answer {term} in a row"}},
      },
    }
  end,
}
