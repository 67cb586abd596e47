local rounds = columns "Id Level Count Time Colours"
for level = 1, 7 do
  rounds:add(level * 100, level, round(ramp(3, 9, level, 7)), round(ramp(6, 2.5, level, 7), 0.1), {1, 2, 3})
end
return rounds
