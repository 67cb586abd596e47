local abilities = columns "AbilityID AbilityLanguageID AbilityIcons"
for place in ipairs(include("_game_abilities.lua")) do
  abilities:add(1000 + place, "3200" .. 1000 + place, "ability_" .. place)
end
return abilities
