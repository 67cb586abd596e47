-- A row a character: its sprite upright, turned clockwise and turned counter-clockwise.
local rows = columns "Id Data1 Data2 Data3"
for id = 1, #include("../_patterns.lua") do
  rows:add(id, string.format("game2_%d_up", id), string.format("game2_%d_cw", id), string.format("game2_%d_ccw", id))
end
return rows
