-- For each grade: the starting fish, the fish that one way of moving takes, the speeds in screen widths a second, the
-- leaf's room, and the orders of events (0 some leave, 1 a stone frightens some out, 2 some leave up or down, 3 some
-- only pass by). Early grades have two slow events; grade 7 has five quick ones with larger crowds.
local GRADES = {
  {2, 3, 1, 1, 0.22, 0.26, 6, "0,0;0,2;2,0"},
  {2, 4, 1, 2, 0.24, 0.3, 7, "0,2;2,3;3,0;0,3"},
  {3, 4, 1, 2, 0.26, 0.36, 8, "0,1,2;2,0,3;3,1,0;1,2,0"},
  {3, 5, 1, 3, 0.28, 0.42, 9, "1,0,3;2,3,1;0,2,1;3,1,2"},
  {4, 5, 2, 3, 0.3, 0.5, 10, "0,1,2,3;3,2,1,0;1,3,0,2;2,0,3,1"},
  {4, 6, 2, 3, 0.34, 0.58, 11, "1,3,2,0;0,2,1,3;3,1,0,1;2,1,3,2"},
  {5, 6, 2, 4, 0.38, 0.66, 12, "1,3,2,0,3;0,2,1,3,1;3,1,0,2,3;2,3,1,0,2"},
}
local ROUNDS = 5

return include("../_games.lua") {
  id = 13,
  ability = "memory",
  timing = "RoundPositive",
  picture = "emoji:tropical-fish",
  colours = {"#0E6E8C", "#3FB6C9"},
  trains = {7, 11, 13},
  top = {hearts = false},
  comboSeconds = 40,
  name = {"池塘数鱼", "Pond Count"},
  concept = {"数一数荷叶下藏着几条鱼，鱼儿游来游去时也别数乱", "Count the fish hiding under the lotus leaf as they come and go"},
  theory = {
    "读书时要一边读新内容，一边记住前面讲了什么。鱼儿游进、游出、被石子吓跑，还有路过捣乱的，"
      .. "把这些变化一直记在心里并随时更新，锻炼的正是工作记忆和抗干扰能力。",
    "Reading asks you to take in what is new while keeping hold of what came before. Keeping a running count as fish "
      .. "swim in, swim out, flee a stone or only pass by trains working memory and ignoring distraction.",
  },
  skill = {
    "心里只记一个数：游进荷叶就加，游出就减，路过的鱼不要管。石子落水时最容易乱，先看清有几条被吓跑。",
    "Keep one number in mind: add the fish that swim under, take away those that leave, and ignore the ones passing "
      .. "by. When a stone drops, watch first how many flee.",
  },

  grade = function(grade)
    local least, most, fewest, most_moved, slow, fast, room, orders = table.unpack(GRADES[grade])
    local points, rounds = 20 + 5 * grade, {}
    for index = 1, ROUNDS do
      rounds[index] = {
        StartingFishCountMinValue = least, StartingFishCountMaxValue = most,
        FishChangeCountMinValue = fewest, FishChangeCountMaxValue = most_moved,
        FishChangSpeedMinValue = slow, FishChangSpeedMaxValue = fast, MaxFish = room, ChangOrder = orders,
        CorrectScore = points, IncorrectScore = 0, BonusScore = points - 10, BonusTime = 6,
      }
    end
    local par = round(ROUNDS * points * 1.3, 10)
    local answerSeconds = round(7 - grade * 0.5, 0.5)
    return {
      rounds = rounds, hearts = grade < 3 and 4 or 2, par = par,
      medals = {
        {highScore = {"高分时刻", "High score"}},
        {rule = 1013, name = {"一条不差", "Every fish"}, task = {"一局之中每次都数对", "Count right every time in one game"}},
        {rule = 1018, term = answerSeconds, name = {"胸有成竹", "Sure of it"},
         task = {"平均每轮在{term}秒内答完", "Answer within {term} s a round on average"}},
      },
    }
  end,
}
