return include("../_passages.lua")
