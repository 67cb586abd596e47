-- A frame for each grade, and a picture for each rule from 1001 on.
local FRAMES = {{"#8FD3A0", "#3CB560"}, {"#E0A878", "#3CB560"}, {"#E0A878", "#2F9BE8"}, {"#C3CCD6", "#2F9BE8"},
                {"#C3CCD6", "#8B6CE6"}, {"#FFC83D", "#8B6CE6"}, {"#FFC83D", "#F85053"}}
local PICTURES = {
  "emoji:stopwatch", "emoji:trophy", "emoji:fire", "emoji:flexed-biceps", "emoji:coin", "emoji:hourglass-done",
  "emoji:calendar", "emoji:glowing-star", "emoji:dashing-away", "emoji:bullseye", "emoji:brain", "emoji:light-bulb",
  "emoji:hundred-points", "emoji:high-voltage", "emoji:key", "emoji:compass", "emoji:rocket", "emoji:alarm-clock",
  "emoji:shield", "emoji:puzzle-piece", "emoji:gem-stone", "emoji:four-leaf-clover", "emoji:rainbow", "emoji:crown",
  "emoji:comet", "emoji:sparkles",
}
local sprites = {}
for grade, frame in ipairs(FRAMES) do sprites["frame_" .. grade] = {art = "../_frame.svg", rim = frame[1], ribbon = frame[2]} end
for place, picture in ipairs(PICTURES) do sprites["rule_" .. 1000 + place] = {art = "../_emblem.svg", picture = picture} end
return sprites
