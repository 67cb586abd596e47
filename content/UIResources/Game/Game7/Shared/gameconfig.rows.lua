return include("../_game.lua").config
