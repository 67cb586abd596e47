-- A map's id is its rows, then its columns. Every grid is square, as the pictures are.
local SIDE, GAP, CANVAS_WIDTH, CANVAS_HEIGHT = 952, 8, 1080, 1920
local maps = columns [[ID RowCount ColumnCount CellWidth CellHeight SpacingWidth SpacingHeight Padding Margin
  MapWidthRatio MapHeightRatio]]
local function cell(count) return (SIDE - GAP * (count - 1)) / count end
for rows = 3, 5 do
  for across = 3, 4 do
    maps:add(rows * 10 + across, rows, across, cell(across), cell(rows), GAP, GAP, 0, 0, SIDE / CANVAS_WIDTH, SIDE / CANVAS_HEIGHT)
  end
end
return maps
