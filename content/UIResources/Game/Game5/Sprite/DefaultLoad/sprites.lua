local MEADOW, SEA = {"#7CC8F8", "#E3F6FF", "#6CC46A"}, {"#4FB6EE", "#C9F1FA", "#1E86C8"}
local DUSK, NIGHT = {"#FF9E7A", "#FFE9B8", "#E0A84E"}, {"#262C6B", "#7A62C0", "#3B3488"}
local SCENES = {
  {MEADOW, "emoji:panda", "emoji:cloud", "emoji:tanabata-tree"},
  {SEA, "emoji:spouting-whale", "emoji:cloud", "emoji:tropical-fish"},
  {DUSK, "emoji:two-hump-camel", "emoji:cloud", "emoji:cactus"},
  {NIGHT, "emoji:rocket", "emoji:glowing-star", "emoji:ringed-planet"},
  {MEADOW, "emoji:house-with-garden", "emoji:cloud", "emoji:tulip"},
  {SEA, "emoji:sailboat", "emoji:cloud", "emoji:dolphin"},
  {DUSK, "emoji:giraffe", "emoji:cloud", "emoji:palm-tree"},
  {NIGHT, "emoji:owl", "emoji:star", "emoji:mushroom"},
  {MEADOW, "emoji:ferris-wheel", "emoji:balloon", "emoji:deciduous-tree"},
  {SEA, "emoji:octopus", "emoji:bubbles", "emoji:spiral-shell"},
  {DUSK, "emoji:locomotive", "emoji:cloud", "emoji:sunflower"},
  {NIGHT, "emoji:castle", "emoji:sparkles", "emoji:evergreen-tree"},
  {MEADOW, "emoji:peacock", "emoji:butterfly", "emoji:blossom"},
}

local sprites = {}
for number, scene in ipairs(SCENES) do
  local colours = scene[1]
  sprites["game5_" .. number] = {art = "_scene.svg", sky = colours[1], haze = colours[2], ground = colours[3],
                                 hero = scene[2], above = scene[3], below = scene[4]}
end
return sprites
