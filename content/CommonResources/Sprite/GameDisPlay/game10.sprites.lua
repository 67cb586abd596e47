return include("../../../UIResources/Game/Game10/_game.lua").sprites
