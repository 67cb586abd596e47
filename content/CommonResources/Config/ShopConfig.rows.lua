-- The server charges these prices too (server/membership/products.cpp).
local yuan, membership, coinPack, audioCourse = 1, 1, 8, 5
local shop = columns "ItemId ItemName CurrencyType HistoryPrice GiftCardExchangeItemsId SKUType Sequencing IsMonthable"

local memberships = include("_memberships.lua")
for place, offer in ipairs(memberships) do
  shop:add(offer.id, offer.name, {yuan, offer.price}, offer.listPrice, 0, membership, #memberships - place + 1, offer.instalments)
end

shop:add(8000010, "31005900050", {yuan, 6}, 6, 600, coinPack, 3, false)
shop:add(8000020, "31005900060", {yuan, 18}, 20, 2000, coinPack, 2, false)
shop:add(8000030, "31005900070", {yuan, 40}, 50, 5000, coinPack, 1, false)
-- The paid courses of the courses tab, at their own prices.
local courses = include("../../UIResources/Courses/_courses.lua").courses
for place, course in ipairs(courses) do
  if course.price then shop:add(course.id, course.titleId, {yuan, course.price}, course.listPrice, 0, audioCourse, place, false) end
end
return shop
