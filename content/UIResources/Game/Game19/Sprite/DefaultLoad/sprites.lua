-- The runner's four running frames, its jump and its tumble; the bird's two; the obstacles; and the hills of day
-- and of dusk, which tile side by side.
local RUN = {
  {fk = "62 106", ff = "74 126", bk = "36 110", bf = "22 120", fa = "72 70", ba = "28 76"},
  {fk = "56 110", ff = "58 132", bk = "42 108", bf = "32 128", fa = "64 76", ba = "36 78"},
  {fk = "36 110", ff = "22 120", bk = "62 106", bf = "74 126", fa = "28 76", ba = "72 70"},
  {fk = "42 108", ff = "32 128", bk = "56 110", bf = "58 132", fa = "36 78", ba = "64 76"},
}
local function pose(frame)
  local cells = {art = "_runner.svg"}
  for key, point in pairs(frame) do
    local x, y = point:match("(%S+) (%S+)")
    local names = {fk = "fk", ff = "ff", bk = "bk", bf = "bf", fa = "fa", ba = "ba"}
    cells[names[key] .. "x"], cells[names[key] .. "y"] = x, y
  end
  return cells
end
local sprites = {
  runner_jump = pose {fk = "64 96", ff = "60 120", bk = "34 100", bf = "30 118", fa = "74 38", ba = "30 42"},
  runner_tumble = pose {fk = "68 100", ff = "86 110", bk = "30 104", bf = "12 110", fa = "84 48", ba = "18 48"},
  bird_1 = {art = "_bird.svg", wx1 = "38", wy1 = "10", wx2 = "46", wy2 = "2", wtx = "54", wty = "4", wx3 = "58", wy3 = "14"},
  bird_2 = {art = "_bird.svg", wx1 = "40", wy1 = "50", wx2 = "48", wy2 = "60", wtx = "58", wty = "58", wx3 = "60", wy3 = "46"},
  cone = "_cone.svg",
  rock = "_rock.svg",
  hurdle = "_hurdle.svg",
  hills_day = {art = "_hills.svg", far = "#8FD18B", near = "#5DB565", tree = "#2F8F4E", trunk = "#7A5230"},
  hills_dusk = {art = "_hills.svg", far = "#B48FD8", near = "#8A64C0", tree = "#5A3C8C", trunk = "#4A2E5E"},
}
for number, frame in ipairs(RUN) do sprites["runner_" .. number] = pose(frame) end
return sprites
