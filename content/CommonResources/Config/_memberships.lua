-- The regular memberships, in the order of their cards. Prices are in yuan; -1 days is for life. "draws" are those of
-- the members' lottery that each brings while it runs.
return {
  {id = 1000020, name = "31005900030", level = 45, days = 365, price = 98, listPrice = 216, instalments = true, draws = 2},
  {id = 1000030, name = "31005900040", level = 55, days = -1, price = 198, listPrice = 398, instalments = true, draws = 3},
  {id = 1000011, name = "31005900020", level = 30, days = 90, price = 45, listPrice = 54, instalments = false, draws = 1},
  {id = 1000010, name = "31005900010", level = 20, days = 30, price = 18, listPrice = 18, instalments = false, draws = 1},
}
