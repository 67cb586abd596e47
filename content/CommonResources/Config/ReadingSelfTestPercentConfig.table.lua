-- Bands of the self-test's score out of 100, each with the score it forecasts after a month of training, and after a
-- month as a member. The top band ends above 100, so that a perfect score has one.
local rows = columns "Id Percent MonthPercent VipMonthPercent"
rows:add(1, "0,60", 1.25, 1.4)
rows:add(2, "60,80", 1.15, 1.25)
rows:add(3, "80,90", 1.08, 1.12)
rows:add(4, "90,101", 1.0, 1.0)
return rows
