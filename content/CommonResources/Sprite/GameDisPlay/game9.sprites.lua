return include("../../../UIResources/Game/Game9/_game.lua").sprites
