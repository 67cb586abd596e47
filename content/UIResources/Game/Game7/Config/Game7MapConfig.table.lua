-- A map's id is its rows and columns: 47 is four lines of seven. The grid is scaled to fit its share of the screen.
local maps = columns "ID RowCount ColumnCount CellSize Spacing Padding Margin"
for _, size in ipairs({{3, 4, 220}, {3, 5, 190}, {4, 4, 220}, {4, 5, 190}, {3, 7, 150}, {4, 7, 150}}) do
  local rows, cells, side = table.unpack(size)
  maps:add(rows * 10 + cells, rows, cells, side .. "," .. side, "16,16", 0, 24)
end
return maps
