local modes = columns "Mode ModeExplain"
modes:add(1, "71006000011")
return modes
