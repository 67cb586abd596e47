local models = columns "Mode ModeExplain"
for model = 1, 3 do models:add(model, string.format("710050000%d1", model)) end
return models
