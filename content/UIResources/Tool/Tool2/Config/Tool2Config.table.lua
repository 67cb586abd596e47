local modes = columns "Mode ModeName ModeExplain"
modes:add(1, "71002000010", "71002000011")
modes:add(2, "71002000020", "71002000021")
return modes
