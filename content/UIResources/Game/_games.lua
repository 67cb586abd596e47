-- Turns a game's short description into all of its tables (docs/games.md).
local GRADE_NAMES = include("../../CommonResources/Config/_grades.lua")
local ABILITIES = {
  vision = {10, "READ_TYPE_VISION"},
  memory = {20, "READ_TYPE_MEMORY"},
  concentration = {30, "READ_TYPE_CONCENTRATION"},
  understanding = {40, "READ_TYPE_UNDERSTAND"},
}
local COMBOS = {{0, 1}, {3, 1.5}, {6, 2}, {10, 3}}
local TASK_MODE, FREE_MODE = 1, 2
local HIGH_SCORE_RULE, PLAYS_RULE, TOTAL_SCORE_RULE = 1002, 1004, 1005
local HIGH_SCORE_TASK = {"单局得到{term}分", "Score {term} in one game"}

local function either(value, default)
  if value == nil then return default end
  return value
end

-- Appends a row whose cells are named: `first` leads, and the others follow in alphabetical order.
local function addNamed(rows, firstName, first, cells)
  local names, values = {}, {}
  for name in pairs(cells) do names[#names + 1] = name end
  table.sort(names)
  for index, name in ipairs(names) do values[index] = cells[name] end
  rows = rows or columns(firstName .. " " .. table.concat(names, " "))
  rows:add(first, table.unpack(values))
  return rows
end

-- The medal that the server counts.
local function serverMedal(grade, par)
  if grade % 2 == 1 then
    return {rule = PLAYS_RULE, target = 2 + grade // 2, name = {"勤学苦练", "Practice"},
            task = {"完成{target}次训练", "Finish {target} games"}}
  end
  return {rule = TOTAL_SCORE_RULE, target = round(par * 2.5, 100), name = {"积少成多", "Little by little"},
          task = {"累计得到{target}分", "Score {target} in all"}}
end

-- The most that a grade's rounds can give, to which the server holds a score: each round's right answers (one, unless
-- the game's `answers` says how many a row takes) at the highest combo's ratio, with the round's bonus; for a last
-- round that repeats, as many more of it as the level's time holds at the game's `quickest` round (a second, unless
-- given); and what the game scores besides its answers (`extra`).
local function topScore(game, level, cells)
  local ratio = 0
  for _, step in ipairs(game.combos or COMBOS) do ratio = math.max(ratio, step[2]) end
  local function most(row)
    local answers = game.answers and game.answers(row) or 1
    return (row.CorrectScore or 0) * answers * ratio + math.max(row.BonusScore or 0, 0)
  end
  local total = 0
  for _, row in ipairs(level.rounds) do total = total + most(row) end
  if level.repeats then
    total = total + most(level.rounds[#level.rounds]) * math.ceil(cells.TotalTime / (game.quickest or 1))
  end
  total = total + math.max(cells.LevelBonusScore or 0, 0) + (game.extra and game.extra(level, ratio) or 0)
  return math.ceil(total)
end

return function(game)
  local id, ability = game.id, ABILITIES[game.ability]
  local tables = {texts = columns "Id ChineseSimplified English"}

  local function text(pair)
    local textId = string.format("32%02d%04d", id, #tables.texts + 1)
    tables.texts:add(textId, pair[1], pair[2])
    return textId
  end

  local trains, variants = {}, {}
  for index, number in ipairs(game.trains) do trains[index] = string.format("Ability%02d", number) end
  for index, name in ipairs(game.variants or {}) do variants[index] = text(name) end
  tables.config = columns [[GameID PlanName PlanType GameName GameTimeType GameAbilityMainType GameDisplaySpriteFileName
    GameBackgroundSpriteFileName GameBackgroundColor IncreaseAbility GameDescription GameMethod GameConcept ShowCountdown
    FirstPlayEnter ComboRefresh LanguageSwitchable CanSkipRound ModelLanguage]]
  tables.config:add(id, 1, 1, text(game.name), game.timing, ability[2], "GameIcon_" .. id, "GameBackground_" .. id,
    game.colours[1], table.concat(trains, ","), text(game.theory), text(game.skill), text(game.concept),
    game.countdown ~= false, game.countdown or "After321", game.comboRefresh or false, #variants, game.canSkip or false,
    table.concat(variants, ","))

  tables.order = columns "Id PlanType GameTypeId GameIds"
  tables.order:add(id, 1, ability[1], tostring(id))

  -- The drawings lie with the pictures, whose paths start from the game's folder.
  local function picture(art)
    return {art = "../../../CommonResources/Sprite/GameDisPlay/" .. art, picture = game.picture, top = game.colours[1],
      bottom = game.colours[2]}
  end
  tables.sprites = {
    ["GameIcon_" .. id] = game.picture,
    ["GameBackground_" .. id] = picture("_background.svg"),
    ["GameDetailPic_" .. id] = picture("_poster.svg"),
  }

  tables.combos = columns "ComboCount NoInputClearComboTime ScoreRatio"
  for _, step in ipairs(game.combos or COMBOS) do tables.combos:add(step[1], game.comboSeconds or 6, step[2]) end

  local top = game.top or {}
  tables.top = columns "GameType OpenScore OpenScoring OpenProgress OpenGameTime OpenCombo OpenGameTimeSlider"
  for mode = TASK_MODE, FREE_MODE do
    tables.top:add(mode, either(top.score, true), either(top.hearts, true), either(top.progress, true),
      either(top.time, true), either(top.combo, true), either(top.bonus, true))
  end

  tables.medals = columns [[MedalId NameId TagId TagId2 AchievementTagsTypeId AchievementTerm TargetMaxValue MedalPicture
    MedalBGPicture MedalGameIcon GameId Grade Ability]]
  local function addMedal(grade, place, medal, par)
    -- Every game has a medal for a game's score of its grade's par: `{highScore = name}` stands for it.
    if medal.highScore then medal = {rule = HIGH_SCORE_RULE, term = par, name = medal.highScore, task = HIGH_SCORE_TASK} end
    local values = {term = medal.term or 0, target = medal.target or 1}
    local task = {}
    for language = 1, 2 do
      task[language] = medal.task[language]:gsub("{(%a+)}", function(name) return string.format("%g", values[name]) end)
    end
    local gradeName = GRADE_NAMES[grade]
    local inFull = {string.format("在%s的%s难度中，%s", game.name[1], gradeName[1], task[1]),
                    string.format("%s, %s: %s", game.name[2], gradeName[2], task[2])}
    tables.medals:add(100000 + id * 100 + grade * 10 + place, text(medal.name), text(task), text(inFull), medal.rule,
      values.term, values.target, "rule_" .. medal.rule, "frame_" .. grade, "GameIcon_" .. id, id, grade, ability[1])
  end

  for grade = 1, #GRADE_NAMES do
    local level = game.grade(grade)
    local roundIds = {}
    for index, cells in ipairs(level.rounds) do
      roundIds[index] = grade * 100 + index
      tables.rounds = addNamed(tables.rounds, "RoundId", roundIds[index], cells)
    end
    if level.repeats then roundIds[#roundIds + 1] = "*" end
    -- Unless a game says otherwise, the first two grades forgive five mistakes and the others three.
    local hearts = either(level.hearts, grade < 3 and 5 or 3)
    local cells = {Rounds = table.concat(roundIds, ","), ErrorTimes = hearts, ParScore = level.par}
    for name, value in pairs(level.columns or {}) do cells[name] = value end
    cells.TopScore = topScore(game, level, cells)
    tables.levels = addNamed(tables.levels, "Level", grade, cells)

    assert(#level.medals == 3, "a grade has three medals that the game counts")
    for place, medal in ipairs(level.medals) do addMedal(grade, place, medal, level.par) end
    addMedal(grade, 4, serverMedal(grade, level.par))
  end
  return tables
end
