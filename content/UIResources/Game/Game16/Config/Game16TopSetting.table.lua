return include("../_game.lua").top
