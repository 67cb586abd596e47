return include("../../../UIResources/Game/Game17/_game.lua").sprites
