-- The plan modes. Modules: 1 vision, 2 memory, 3 concentration, 4 understanding, 5 reading; the server plans by them.
local modes = columns "type Title Txt TrainModePicTop TrainModePicBack MainColor1 MainColor2 Plellucidity Tag Modules"

local function add(type, colour1, colour2, modules, tag)
  modes:add(type, "TrainMode" .. type .. "Title", "TrainMode" .. type .. "Txt", "train_mode_" .. type, "train_mode_back",
            colour1, colour2, 0.12, tag or "", modules)
end

add(2, "#3CB560", "#1E9478", "3,1,2,5")
add(3, "#2F9BE8", "#2A6FD6", "1,3,1,5")
add(4, "#8B6CE6", "#5F4FD1", "2,4,2,5")
add(5, "#F58A1F", "#E8603C", "1,2,3,4,5")
add(6, "#1FA9B0", "#1E7F9E", "", "TrainModule1,TrainModule2,TrainModule3,TrainModule4,TrainModule5")
return modes
