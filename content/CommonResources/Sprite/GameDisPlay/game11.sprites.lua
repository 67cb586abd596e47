return include("../../../UIResources/Game/Game11/_game.lua").sprites
