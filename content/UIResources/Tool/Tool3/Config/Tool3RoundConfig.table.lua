-- Seconds that the light rests on a ring, by speed.
local speeds = columns "Speed Time"
for speed = 1, 5 do speeds:add(speed, round(ramp(1.5, 0.5, speed, 5), 0.1)) end
return speeds
