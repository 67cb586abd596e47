-- A map's id is its rows and columns: 86 is eight rows of six. Rows stand further apart than columns, so that a group
-- reads along its row.
local CELL, COLUMN_GAP, ROW_GAP, PADDING, CANVAS_WIDTH, CANVAS_HEIGHT = 150, 12, 30, 24, 1080, 1920
local WIDTH, HEIGHT = 1000, 1030
local maps = columns [[ID RowCount ColumnCount CellWidth CellHeight SpacingWidth SpacingHeight Padding Margin
  MapWidthRatio MapHeightRatio]]
for _, size in ipairs({{6, 4}, {6, 5}, {7, 5}, {7, 6}, {8, 6}, {8, 7}}) do
  maps:add(size[1] * 10 + size[2], size[1], size[2], CELL, CELL, COLUMN_GAP, ROW_GAP, PADDING, 0,
    WIDTH / CANVAS_WIDTH, HEIGHT / CANVAS_HEIGHT)
end
return maps
