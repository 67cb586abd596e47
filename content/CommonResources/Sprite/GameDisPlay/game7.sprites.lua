return include("../../../UIResources/Game/Game7/_game.lua").sprites
