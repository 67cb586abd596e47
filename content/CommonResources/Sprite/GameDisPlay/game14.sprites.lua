return include("../../../UIResources/Game/Game14/_game.lua").sprites
