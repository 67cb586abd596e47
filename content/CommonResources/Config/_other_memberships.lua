-- Memberships that the membership list does not carry, each with the "Type" of its "VipSkuConfig" row: 3 is sold by
-- an offer of its own (the upgrade to life), 4 to verified students, 5 as the combination, which
-- also brings a code for the sibling app. Prices are in yuan, whole cents at most. "buyers" and "once" say who may buy
-- each (docs/products.md); the year at a campaign price is on no screen now, and kept only for its old orders.
return {
  {id = 1000040, name = "31005900080", level = 50, days = -1, price = 198, listPrice = 398, type = 3,
   buyers = "couponHolders", draws = 3},
  {id = 1000182, name = "31005900090", level = 40, days = 365, price = 68, listPrice = 216, type = 3,
   buyers = "nobody", draws = 2},
  {id = 1300030, name = "31005900100", level = 40, days = 365, price = 68, listPrice = 98, type = 4,
   buyers = "students", once = true, draws = 2},
  {id = 1300040, name = "31005900101", level = 50, days = -1, price = 168.9, listPrice = 198, type = 4,
   buyers = "students", once = true, draws = 3},
  {id = 1500010, name = "31005900130", level = 50, days = -1, price = 298, listPrice = 496, type = 5, code = true,
   buyers = "notLifelong", draws = 3},
}
