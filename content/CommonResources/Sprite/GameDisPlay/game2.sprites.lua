return include("../../../UIResources/Game/Game2/_game.lua").sprites
