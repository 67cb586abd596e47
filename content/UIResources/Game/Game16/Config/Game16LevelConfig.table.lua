return include("../_game.lua").levels
