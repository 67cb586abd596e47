return include("../../../UIResources/Game/Game20/_game.lua").sprites
