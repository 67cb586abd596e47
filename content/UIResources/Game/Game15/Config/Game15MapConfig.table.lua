return include("../_game.lua").maps
