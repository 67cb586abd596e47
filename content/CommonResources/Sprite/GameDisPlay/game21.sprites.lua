return include("../../../UIResources/Game/Game21/_game.lua").sprites
