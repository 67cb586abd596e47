-- Each character drawn white, to be tinted, in the three turns that the data table names.
local TURNS = {up = 0, cw = 90, ccw = -90}
local sprites = {}
for id, glyph in ipairs(include("../../_patterns.lua")) do
  for name, degrees in pairs(TURNS) do
    sprites[string.format("game2_%d_%s", id, name)] = {art = "_glyph.svg", glyph = glyph, turn = degrees}
  end
end
return sprites
