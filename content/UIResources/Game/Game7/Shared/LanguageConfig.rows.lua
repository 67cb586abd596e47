return include("../_game.lua").texts
