return include("../_game.lua").medals
