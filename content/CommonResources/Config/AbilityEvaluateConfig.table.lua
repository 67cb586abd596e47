-- The five levels of reading ability.
local levels = columns "Id Minimum Maximum LanguageId"
for level = 1, 5 do
  levels:add(tostring(level), level == 1 and 0 or level * 20 - 19, level * 20, "AbilityLevel" .. level)
end
return levels
