-- The bell curve in the unit square, three deviations to either side.
local rows = columns "Id XAxisValue YAxisValue"
for step = 0, 60 do
  local deviations = (step - 30) / 10
  rows:add(step, round(step / 60, 0.0001), round(math.exp(-deviations * deviations / 2), 0.0001))
end
return rows
