-- For each grade: the board (rows, columns), the pieces, how many of them wait turned further than the half turn that
-- every piece waits in, and the largest piece. A child of eight starts on three large pieces of a small board, none
-- turned further; grade 7 cuts a full board into eight pieces, every one turned.
local GRADES = {
  {3, 3, 3, 0, 4}, {3, 4, 4, 1, 4}, {4, 4, 5, 2, 4}, {4, 4, 5, 3, 5},
  {4, 5, 6, 4, 5}, {5, 5, 7, 5, 5}, {5, 5, 8, 8, 5},
}
local ROUNDS = 4
-- The board's width in canvas units, whatever its columns.
local SIDE, SPACING, PADDING = 860, 10, 22

local game = include("../_games.lua") {
  id = 15,
  ability = "understanding",
  timing = "RoundPositive",
  picture = "emoji:puzzle-piece",
  colours = {"#3B2A8C", "#6A4FD1"},
  trains = {20, 19, 8},
  top = {hearts = false},
  comboSeconds = 60,
  name = {"旋转拼块", "Turn the Pieces"},
  concept = {"把切开的拼块转正，拖回格子里拼成完整的一块", "Turn the cut pieces the right way up and fit them back into the board"},
  theory = {
    "读懂一段话，要把零散的信息放回整体里去理解。在脑中转动拼块、比较形状、找到它们的位置，"
      .. "锻炼的是空间想象和推理，让你更快看清部分与整体的关系。",
    "Understanding a passage means fitting scattered pieces back into the whole. Turning pieces in your mind, "
      .. "comparing shapes and finding where they go trains spatial thinking and reasoning.",
  },
  skill = {
    "先找形状最特别、最大的拼块放进角落和边上，剩下的空位就会告诉你其余拼块的样子。转动前先在脑中想一想。",
    "Place the largest and oddest pieces first, in the corners and along the edges: the gaps left show what the "
      .. "others must be. Turn a piece in your mind before you tap it.",
  },

  grade = function(grade)
    local rows, cols, pieces, turned, largest = table.unpack(GRADES[grade])
    local points, rounds = 40 + 10 * grade, {}
    for index = 1, ROUNDS do
      rounds[index] = {
        MapId = rows * 10 + cols, BlockCount = pieces, RotationCount = turned, BlockMaxArea = largest,
        CorrectScore = points, IncorrectScore = 0, BonusScore = points, BonusTime = 3 + 1.5 * pieces + turned,
      }
    end
    local par = round(ROUNDS * points * 1.3, 10)
    return {
      rounds = rounds, hearts = 0, par = par,
      medals = {
        {highScore = {"高分时刻", "High score"}},
        {rule = 1018, term = 6 + 3 * pieces, name = {"眼疾手快", "Quick hands"},
         task = {"平均每轮在{term}秒内拼好", "Fit each board within {term} s on average"}},
        -- Every piece waits in the tray half a turn from its place, two taps; one of those turned further waits one
        -- tap more or none: a faultless game turns no more than this.
        {rule = 1020, term = ROUNDS * (2 * pieces - turned), name = {"胸有全局", "Sure turns"},
         task = {"一局之中旋转不超过{term}次", "Turn pieces no more than {term} times in one game"}},
      },
    }
  end,
}

game.maps = columns "ID RowCount ColumnCount CellWidth CellHeight SpacingWidth SpacingHeight Padding"
local added = {}
for _, board in ipairs(GRADES) do
  local rows, cols = board[1], board[2]
  local id = rows * 10 + cols
  if not added[id] then
    added[id] = true
    local cell = round((SIDE - SPACING * (5 - 1)) / 5)
    game.maps:add(id, rows, cols, cell, cell, SPACING, SPACING, PADDING)
  end
end
return game
