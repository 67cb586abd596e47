return include("../../../UIResources/Game/Game5/_game.lua").sprites
