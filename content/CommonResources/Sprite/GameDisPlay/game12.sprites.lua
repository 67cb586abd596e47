return include("../../../UIResources/Game/Game12/_game.lua").sprites
