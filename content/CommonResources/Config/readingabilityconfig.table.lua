local rows = columns "AbilityID AbilityName AbilitySubtitle AbilityIntroduce"
rows:add(10, "入门级", "一目一词", "先让目光稳定向前，再把单个的字连成词。")
rows:add(20, "进阶级", "一目一句", "打开横向视野，一眼读懂一句话。")
rows:add(30, "精通级", "一目一段", "抓住关键词，成段地理解文章。")
rows:add(40, "经典", "检验成果", "回到平常的读法，看看自己的进步。")
return rows
