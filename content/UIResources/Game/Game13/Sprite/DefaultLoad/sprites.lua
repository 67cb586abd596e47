-- Koi of four looks, the leaves of the two ponds, and the stone.
local KOI = {
  {body = "#FFF6EC", spot = "#F2542D", fin = "#FFE1D0", tail = "#F8A385"},
  {body = "#FFB627", spot = "#FF7A00", fin = "#FFDB8E", tail = "#FFC857"},
  {body = "#EF5B3F", spot = "#B8321F", fin = "#F9AE9F", tail = "#F47A5E"},
  {body = "#9CC3E6", spot = "#F0803C", fin = "#D5E7F7", tail = "#B5D1EE"},
}
local sprites = {
  stone = "_stone.svg",
  leaf_1 = {art = "_leaf.svg", light = "#8EDB6A", dark = "#3E9E3A", rim = "#2F7D2C", vein = "#D9F5C4"},
  leaf_2 = {art = "_leaf.svg", light = "#B5E86F", dark = "#5AA83A", rim = "#3F8A2A", vein = "#EEFAD2"},
}
for number, koi in ipairs(KOI) do
  sprites["fish_body_" .. number] = {art = "_body.svg", body = koi.body, spot = koi.spot, fin = koi.fin}
  sprites["fish_tail_" .. number] = {art = "_tail.svg", tail = koi.tail}
end
return sprites
