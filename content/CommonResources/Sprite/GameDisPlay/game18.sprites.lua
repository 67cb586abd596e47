return include("../../../UIResources/Game/Game18/_game.lua").sprites
