-- Words on the ring, hits a word, the car's speed in degrees a second, and rounds.
local GRADES = {
  {4, 1, 90, 6},
  {5, 1, 110, 6},
  {5, 2, 120, 4},
  {6, 2, 140, 4},
  {6, 2, 165, 4},
  {7, 2, 195, 4},
  {8, 2, 240, 4},
}

return include("../_games.lua") {
  id = 21,
  ability = "concentration",
  timing = "RoundPositive",
  picture = "emoji:racing-car",
  colours = {"#0F2A3F", "#1D6F7A"},
  trains = {12, 13, 16},
  name = {"环道飞车", "Word Ring Racer"},
  concept = {"小车开到中间那个词上时点一下屏幕", "Tap when the car is on the word shown in the middle"},
  theory = {
    "小车绕着词语环飞驰，你要一边认出中间的目标词，一边在环上找到它，等小车开到它上面的那一刻出手。"
      .. "每点中一次，小车就掉头，目标也换了。这样反复“认词、定位、把握时机”，能让眼睛更快地抓住词语，注意力更集中。",
    "The car races round a ring of words. Read the word in the middle, find it on the ring, and tap the moment the "
      .. "car is on it. Each hit turns the car round and names a new word: reading, locating and timing, again and again.",
  },
  skill = {
    "先在环上找到目标词，再看小车从哪边过来；它一开进这一格就点，别等到格子末尾。",
    "Find the target on the ring first, then watch the car come; tap as soon as it enters that word's part of the ring.",
  },

  grade = function(grade)
    local words, hits, speed, count = table.unpack(GRADES[grade])
    -- A hit turns the car round, and the next word is about half a lap away.
    local seconds = words * hits * (180 + 180 / words) / speed
    local points = round(words * hits * ramp(8, 14, grade, 7))
    local rounds = {}
    for index = 1, count do
      rounds[index] = {
        WordNum = words, WordHP = hits, MovingSpeedTime = round(speed * ramp(0.95, 1.05, index, count)),
        BonusScore = points, BonusTime = round(seconds * 2, 0.1),
        CorrectScore = 0, IncorrectScore = round(points / 4),
      }
    end
    local par = round(count * points * 0.25, 10)
    return {
      rounds = rounds, par = par,
      medals = {
        {highScore = {"飞车高手", "Ace driver"}},
        {rule = 1013, name = {"一路顺风", "Clean run"}, task = {"一局之中没有失误", "Play a game without a miss"}},
        {rule = 1018, term = round(seconds * 1.2 + 2), name = {"风驰电掣", "Lightning lap"},
         task = {"平均每轮用时不超过{term}秒", "Average {term} s a round or less"}},
      },
    }
  end,
}
