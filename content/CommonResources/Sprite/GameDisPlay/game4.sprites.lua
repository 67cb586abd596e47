return include("../../../UIResources/Game/Game4/_game.lua").sprites
