local texts = columns "Id ChineseSimplified English"
for grade, name in ipairs(include("../../CommonResources/Config/_grades.lua")) do
  texts:add("3200010" .. grade, name[1], name[2])
end
for place, name in ipairs(include("../../CommonResources/Config/_game_abilities.lua")) do
  texts:add("3200" .. 1000 + place, name[1], name[2])
end
return texts
