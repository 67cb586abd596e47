local grades = columns "Grade GameName PicName"
grades:add(0, "", "grade_0")
for grade in ipairs(include("_grades.lua")) do grades:add(grade, "3200010" .. grade, "grade_" .. grade) end
return grades
