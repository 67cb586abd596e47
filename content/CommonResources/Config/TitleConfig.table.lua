-- A title for each growth medal that counts the days of the plan.
local colours = {"#6CC46F", "#1E9478", "#2F9BE8", "#8B6CE6", "#FF9B20", "#F85053"}
local titles = columns "Titleid MedalId Color AchievementTerm"
for _, medal in ipairs(include("AdolesceMedal.table.lua")) do
  if medal.Measure == "planDays" then
    titles:add(#titles + 1, medal.MedalId, colours[#titles + 1], "累计完成" .. medal.Target .. "天训练计划")
  end
end
return titles
