return include("../../../UIResources/Game/Game19/_game.lua").sprites
