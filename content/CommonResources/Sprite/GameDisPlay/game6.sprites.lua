return include("../../../UIResources/Game/Game6/_game.lua").sprites
