-- A map's id is its number of cells a side.
local SIDE, GAP, PADDING, CANVAS_WIDTH, CANVAS_HEIGHT = 980, 14, 28, 1080, 1920
local maps = columns [[ID RowCount ColumnCount CellWidth CellHeight SpacingWidth SpacingHeight Padding Margin
  MapWidthRatio MapHeightRatio]]
for count = 5, 7 do
  local cell = (SIDE - 2 * PADDING - GAP * (count - 1)) / count
  maps:add(count, count, count, cell, cell, GAP, GAP, PADDING, 0, SIDE / CANVAS_WIDTH, SIDE / CANVAS_HEIGHT)
end
return maps
