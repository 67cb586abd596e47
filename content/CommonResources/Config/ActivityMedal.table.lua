local medals, add = include("_medals.lua")()
add(4001, "silver", "readingDays", 7)
add(4002, "gold", "readingDays", 30)
add(4003, "silver", "weekendDays", 2)
add(4004, "gold", "weekendDays", 8)
add(4005, "gold", "differentGames", 10)
add(4006, "gold", "readingModes", 5)
return medals
