return include("../../../UIResources/Game/Game3/_game.lua").sprites
