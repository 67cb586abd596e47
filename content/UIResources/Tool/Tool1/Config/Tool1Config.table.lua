-- The breathing modes, in the order the detail screen lists them; the phases last seconds.
local modes = columns "Mode BreatheName BreatheTitle BreatheExplain Time1 Time2 Time3 Time4"
local function add(mode, inhale, hold, exhale, rest)
  local text = string.format("710011%05d", mode * 10)
  modes:add(mode, text, text, string.format("710011%05d", mode * 10 + 1), inhale, hold, exhale, rest)
end
add(1, 4, 2, 6, 0)
add(2, 4, 4, 4, 4)
add(3, 4, 7, 8, 0)
add(4, 3, 0, 3, 0)
return modes
