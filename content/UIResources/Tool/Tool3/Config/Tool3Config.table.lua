-- MostRings: the most rings that a mode lights, as many as fit the screen. The detail's slider, the drawing and the
-- server's check all read it.
local mostRings = 6
local modes = columns "Mode ModeName ModeExplain MostRings"
modes:add(1, "71003000010", "71003000011", mostRings)
modes:add(2, "71003000020", "71003000021", mostRings)
return modes
