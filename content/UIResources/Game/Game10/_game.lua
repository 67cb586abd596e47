-- For each grade: rows, columns, regions, and how far a region's size may stray from the mean.
local GRADES = {
  {4, 4, 2, 4}, {4, 5, 3, 3}, {5, 5, 3, 3}, {5, 6, 4, 3}, {6, 6, 4, 2}, {6, 7, 4, 2}, {7, 7, 4, 1},
}
local ROUNDS, MAPS_A_ROUND = 12, 3
local SIDE, CANVAS_WIDTH, CANVAS_HEIGHT = 960, 1080, 1920
-- The premade maps' text ids, apart from those that the game's own texts take.
local MAP_TEXTS = 32109000

-- A small generator of its own, so that the maps are the same at every build.
local seed = 20261228
local function draw(low, high)
  seed = (seed * 1103515245 + 12345) % 2147483648
  return low + seed % (high - low + 1)
end

-- Region sizes around the mean that add up to the board, of which exactly one is the largest.
local function drawSizes(total, count, spread)
  local mean = total // count
  spread = math.min(spread, mean - 1)
  for _ = 1, 1000 do
    local sizes, sum = {}, 0
    for index = 1, count do
      sizes[index] = draw(mean - spread, mean + spread)
      sum = sum + sizes[index]
    end
    sizes[count] = sizes[count] + total - sum
    local largest, seen = 0, 0
    for _, size in ipairs(sizes) do
      if size > largest then largest, seen = size, 1 elseif size == largest then seen = seen + 1 end
    end
    if sizes[count] >= 1 and seen == 1 then return sizes end
  end
  error("no region sizes fit the board")
end

-- Grows each region from a seed cell, one neighbouring cell at a time, until each has its size.
local function grow(rows, columns, sizes)
  local cells, frontier = {}, {}
  local function free(row, column)
    return row >= 0 and row < rows and column >= 0 and column < columns and cells[row * columns + column] == nil
  end
  local regions = {}
  for key = 1, #sizes do
    local row, column
    repeat row, column = draw(0, rows - 1), draw(0, columns - 1) until free(row, column)
    cells[row * columns + column] = key - 1
    regions[key] = {{row, column}}
  end
  local grown = true
  while grown do
    grown = false
    for key = 1, #sizes do
      if #regions[key] < sizes[key] then
        local options = {}
        for _, cell in ipairs(regions[key]) do
          for _, step in ipairs({{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) do
            local row, column = cell[1] + step[1], cell[2] + step[2]
            if free(row, column) then options[#options + 1] = {row, column} end
          end
        end
        if #options > 0 then
          local cell = options[draw(1, #options)]
          cells[cell[1] * columns + cell[2]] = key - 1
          regions[key][#regions[key] + 1] = cell
          grown = true
        end
      end
    end
  end
  for key = 1, #sizes do
    if #regions[key] ~= sizes[key] then return nil end
  end
  return regions
end

-- One map as the game reads it: "key:row-column-index,…|…", each region's key its colour too.
local function makeMap(rows, columns, count, spread)
  for _ = 1, 1000 do
    local regions = grow(rows, columns, drawSizes(rows * columns, count, spread))
    if regions then
      local parts = {}
      for key, region in ipairs(regions) do
        local listed = {}
        for index, cell in ipairs(region) do listed[index] = string.format("%d-%d-%d", cell[1], cell[2], key - 1) end
        parts[key] = (key - 1) .. ":" .. table.concat(listed, ",")
      end
      return table.concat(parts, "|")
    end
  end
  error("no map grows to its sizes")
end

local maps = {}

local game = include("../_games.lua") {
  id = 10,
  ability = "vision",
  timing = "LevelNegative",
  picture = "emoji:sailboat",
  colours = {"#0E5A8A", "#4FB3D9"},
  trains = {1, 2, 4},
  top = {bonus = false, progress = false},
  name = {"扬帆比大小", "Largest Sail"},
  concept = {"一眼看出哪种颜色占的面积最大，点它", "See at a glance which colour covers the most, and press it"},
  theory = {
    "快速阅读要一眼看清整片文字，而不是一个字一个字地看。比较几块形状不规则的颜色区域，需要你把视野放宽，"
      .. "同时估计几块面积的大小。这练的是视野的广度和整体的判断。",
    "Fast reading takes in a whole stretch of text at once, not a word at a time. Comparing irregular patches of "
      .. "colour makes you widen your view and weigh several areas together. It trains breadth of view and judgement of the whole.",
  },
  skill = {
    "先别数格子。眯起眼睛看整块颜色，哪块看起来最“满”就先考虑它，再看看有没有又长又窄的区域比它更大。",
    "Do not count cells. Look at the patches as wholes and start from the one that looks fullest, then check that no long "
      .. "thin region beats it.",
  },

  grade = function(grade)
    local rows, columns, count, spread = table.unpack(GRADES[grade])
    local points, rounds = 8 + 2 * grade, {}
    for index = 1, ROUNDS do
      local list = {}
      for entry = 1, MAPS_A_ROUND do list[entry] = makeMap(rows, columns, count, spread) end
      -- The last entry is never drawn: the list ends in a separator.
      maps[#maps + 1] = table.concat(list, "&") .. "&"
      rounds[index] = {
        MapId = rows * 10 + columns, BlockNum = count, BlockFluctuation = spread,
        DataStructure = tostring(MAP_TEXTS + #maps), CorrectScore = points, IncorrectScore = points, PunishTime = 3,
      }
    end
    local seconds = 2.5 + 0.5 * grade
    local par = round(ROUNDS * points * 0.9, 10)
    return {
      rounds = rounds, hearts = 3, par = par,
      columns = {TotalTime = round(ROUNDS * seconds), LevelBonusScore = 0, LevelBonusTime = 0},
      medals = {
        {rule = 1017, term = round(seconds * 0.7, 0.5), target = 8, name = {"一眼看穿", "At a glance"},
         task = {"在{term}秒内选对{target}次", "Pick right within {term} s {target} times"}},
        {highScore = {"高分时刻", "High score"}},
        {rule = 1003, term = 6, name = {"一帆风顺", "Fair wind"}, task = {"连续选对{term}次", "Pick right {term} times in a row"}},
      },
    }
  end,
}

for index, text in ipairs(maps) do game.texts:add(tostring(MAP_TEXTS + index), text, text) end

game.maps = columns [[ID RowCount ColumnCount CellWidth CellHeight SpacingWidth SpacingHeight Padding Margin
  MapWidthRatio MapHeightRatio]]
for _, grid in ipairs(GRADES) do
  local rows, columns = grid[1], grid[2]
  local cell = SIDE / columns
  game.maps:add(rows * 10 + columns, rows, columns, cell, cell, 0, 0, 0, 0, SIDE / CANVAS_WIDTH, SIDE / CANVAS_HEIGHT)
end
return game
