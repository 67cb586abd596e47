local SECONDS = 75
-- For each grade: the wall's map, the pairs of look-alikes drawn, the kinds of symbol in the group, and the seconds
-- between reshuffles. Its first round keeps still, so that the group can be learnt before the wall starts to move.
local GRADES = {
  {64, 1, 2, 10},
  {65, 2, 2, 9},
  {75, 2, 3, 8},
  {76, 3, 3, 7},
  {86, 3, 3, 6},
  {87, 4, 3, 5},
  {87, 5, 3, 4},
}
local NO_REFRESH = -1

return include("../_games.lua") {
  id = 4,
  ability = "vision",
  timing = "LevelNegative",
  picture = "emoji:eye",
  colours = {"#1B3F8B", "#3A86D9"},
  trains = {2, 4, 1},
  top = {bonus = false, progress = false},
  variants = {{"汉字符号", "Characters"}, {"字母符号", "Letters"}},
  name = {"火眼金睛", "Sharp Eyes"},
  concept = {"在一面符号墙里，找出三组和上方一模一样的符号", "Find the group of three, three times, in a wall of look-alikes"},
  theory = {
    "读书时，眼睛要从一行行相似的字里一下子认出要找的词。在长得很像的符号里找出固定的三个一组，练的正是这种又快又准的视觉搜索；墙面隔几秒就重新排列，逼着眼睛每次都重新快速扫视。",
    "Reading asks the eyes to pick out a word among lines of similar ones. Finding a fixed group of three among "
      .. "look-alikes trains that quick, exact search, and a wall that reshuffles every few seconds keeps the eyes "
      .. "sweeping afresh.",
  },
  skill = {
    "先记住三个符号的顺序，再一行一行从左往右扫。相似的符号只差一笔，看准了再按。快要刷新时别着急，新的排列里找起来一样快。",
    "Learn the order of the three first, then sweep the rows from left to right. Look-alikes differ by one stroke, "
      .. "so be sure before you press. Do not rush as the wall is about to reshuffle: the new one is just as quick.",
  },

  -- A wall hides three groups.
  answers = function() return 3 end,
  grade = function(grade)
    local map, pairs, kinds, refresh = table.unpack(GRADES[grade])
    local points = 10 + 2 * grade
    local function row(seconds)
      return {
        MapID = map, SymbolType = pairs, TargetSymbolType = kinds, MapRefreshTime = seconds,
        CorrectScore = points, IncorrectScore = points, PunishTime = 3,
      }
    end
    -- An average player's seconds a find, on the clock that runs only while a wall is open.
    local seconds = ramp(3, 5, grade, 7)
    local par = round(SECONDS / seconds * points * 1.2, 10)
    return {
      rounds = {row(NO_REFRESH), row(refresh)}, repeats = true, hearts = 3, par = par,
      columns = {TotalTime = SECONDS, LevelBonusScore = 0, LevelBonusTime = 0},
      medals = {
        {rule = 1018, term = round(seconds * 3 * 0.8), name = {"一眼看穿", "At a glance"},
         task = {"平均每面墙在{term}秒内找完", "Clear a wall in {term} s on average"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1003, term = 6 + grade, name = {"百发百中", "Never a miss"},
         task = {"连续找对{term}组", "Find {term} groups in a row"}},
      },
    }
  end,
}
