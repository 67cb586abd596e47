-- Every column count at every speed: the light rests less as the speed rises, and a little longer in wider rows, where
-- the eye has further to go.
local rounds = columns "Col Speed Words Interval"
for col = 1, 4 do
  for speed = 1, 5 do
    local interval = round(ramp(1.2, 0.4, speed, 5) * (1 + 0.05 * (col - 1)), 0.05)
    rounds:add(col, speed, interval, interval)
  end
end
return rounds
