return include("../../../UIResources/Game/Game13/_game.lua").sprites
