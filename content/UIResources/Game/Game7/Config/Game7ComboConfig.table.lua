return include("../_game.lua").combos
