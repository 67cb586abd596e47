return include("../../../UIResources/Game/Game1/_game.lua").sprites
