-- The rings tool's themes: a backdrop, the picture at the centre, and the ring in its unlit and lit looks.
local THEMES = {
  {"sea", "#2F8FC0", "#0E3A66", 0.3, "emoji:spouting-whale", "#9FDCF5"},
  {"space", "#4B3C8E", "#140F36", 0.9, "emoji:ringed-planet", "#C9B8FF"},
  {"garden", "#5DB36E", "#1E5E46", 0.25, "emoji:sunflower", "#E8F5A8"},
}
local sprites = {}
for _, theme in ipairs(THEMES) do
  local name, inner, outer, dots, picture, ring = table.unpack(theme)
  sprites["bg_" .. name] = {art = "_theme.svg", inner = inner, outer = outer, dots = dots}
  sprites["center_" .. name] = picture
  sprites["ring_" .. name] = {art = "_ring.svg", color = ring, opacity = 0.35, width = 3}
end
return sprites
