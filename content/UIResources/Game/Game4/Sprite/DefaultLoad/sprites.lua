-- Each symbol drawn white, to be tinted. Letters stand higher than characters, so that both look centred.
local BASELINES = {zh = 129, en = 118}
local sprites = {}
for set, glyphs in pairs(include("../../_symbols.lua")) do
  for index, glyph in ipairs(glyphs) do
    sprites[string.format("game4_%s_%d", set, index)] = {art = "_glyph.svg", glyph = glyph, baseline = BASELINES[set]}
  end
end
return sprites
