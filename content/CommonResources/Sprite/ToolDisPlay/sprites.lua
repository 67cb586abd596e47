-- The tools' icons for lists and detail screens, and the backdrop of each detail screen.
local TOOLS = {
  {1, "emoji:lotus", "#2C8F8A", "#5BB8A4"},
  {2, "emoji:frog", "#2F7BE8", "#4FA3F0"},
  {3, "emoji:bullseye", "#6B4FA8", "#8B6CE6"},
  {5, "emoji:flashlight", "#E8703C", "#F5A14A"},
  {6, "emoji:eyes", "#1FA07A", "#3CB560"},
}
local sprites = {}
for _, tool in ipairs(TOOLS) do
  local id, picture, top, bottom = tool[1], tool[2], tool[3], tool[4]
  sprites["tool" .. id] = picture
  sprites["tool" .. id .. "bg"] = {art = "_backdrop.svg", top = top, bottom = bottom}
end
sprites.tool3rings = "_rings.svg"
return sprites
