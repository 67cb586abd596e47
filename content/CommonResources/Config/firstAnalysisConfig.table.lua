-- The texts of the ability analysis and the daily report. An ability of order -1 has no tab in the analysis.
local rows = columns [[AbilityID PlanType GameOrder GameTaskId GameName AnalysisTitle AnalysisText AnalysisAdvantage
  AnalysisInferiorityStudent AnalysisInferiorityWork DailyInferiorityStudent DailyInferiorityWorker DailyInferiorityChild
  DailyAdvise]]

local function add(ability, order, game, prefix)
  local function ids(names) return (names:gsub("%w+", prefix .. "%0")) end
  rows:add(ability, 1, order, game, ids "Name", ids "Title", "AnalysisExplain", ids "Advantage", ids "Weak", ids "Weak",
           ids "Student1;Student2", ids "Worker", ids "Child", ids "Advice1;Advice2;Advice3")
end

add(10, 1, 2, "Vision")
add(20, 2, 1, "Memory")
add(30, 3, 8, "Focus")
add(40, -1, 5, "Understand")
return rows
