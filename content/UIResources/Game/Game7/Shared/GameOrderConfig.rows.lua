return include("../_game.lua").order
