return include("../../../UIResources/Game/Game16/_game.lua").sprites
