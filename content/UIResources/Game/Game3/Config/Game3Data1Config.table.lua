-- The Chinese idioms, a character to a cell.
return include("../_idioms.lua").rows("zh")
