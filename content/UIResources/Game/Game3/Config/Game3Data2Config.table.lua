-- The English words, a letter to a cell.
return include("../_idioms.lua").rows("en")
