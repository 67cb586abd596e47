return include("../_game.lua").rounds
