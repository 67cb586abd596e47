-- The breathing tool: a sky by day and by night, each in a back and a front layer (the front fades with the breath),
-- hills before it, the breathing shape, and the bubbles that rise by day.
return {
  day_back = {art = "_sky.svg", top = "#9FD8EA", middle = "#D4EFEA", bottom = "#F3F7E8", stars = 0},
  day_front = {art = "_sky.svg", top = "#F6C9A8", middle = "#FBE3C6", bottom = "#F3F1DC", stars = 0},
  night_back = {art = "_sky.svg", top = "#243A78", middle = "#3E4F92", bottom = "#6A6FAE", stars = 0.9},
  night_front = {art = "_sky.svg", top = "#111A3E", middle = "#1E2A5C", bottom = "#39407A", stars = 0.6},
  day_ground = {art = "_hills.svg", far = "#A9DCC4", near = "#7CC7A3", front = "#4FAE82"},
  night_ground = {art = "_hills.svg", far = "#2E3C72", near = "#243161", front = "#18224A"},
  shape = {art = "_shape.svg", tint = "#7FD6C8"},
  bubble = "_bubble.svg",
}
