return include("../../../UIResources/Game/Game8/_game.lua").sprites
