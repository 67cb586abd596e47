local modes = columns "Mode ModeName ModeExplain"
modes:add(1, "71003000010", "71003000011")
modes:add(2, "71003000020", "71003000021")
return modes
