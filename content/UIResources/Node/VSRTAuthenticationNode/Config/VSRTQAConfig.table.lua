-- The exam home's questions and answers: text ids, and a picture from the node's own sprites.
local rows = columns "Id Q A Pic B"
rows:add(1, "81001004010", "81001004020", "", "")
rows:add(2, "81001004030", "81001004040", "certificate", "81001004050")
rows:add(3, "81001004060", "81001004070", "", "")
rows:add(4, "81001004080", "81001004090", "", "")
rows:add(5, "81001004100", "81001004110", "", "")
return rows
