return include("../../../UIResources/Game/Game15/_game.lua").sprites
