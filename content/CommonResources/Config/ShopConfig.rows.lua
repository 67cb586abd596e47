-- The server charges these prices too (server/membership/products.cpp).
local yuan, membership, giftCard, audioCourse, siblingCode, coinPack = 1, 1, 3, 5, 7, 8
local shop = columns "ItemId ItemName CurrencyType HistoryPrice GiftCardExchangeItemsId SKUType Sequencing IsMonthable"

local memberships = include("_memberships.lua")
for place, offer in ipairs(memberships) do
  shop:add(offer.id, offer.name, {yuan, offer.price}, offer.listPrice, 0, membership, #memberships - place + 1, offer.instalments)
end

-- A product that brings a code (the combination and the sibling app's memberships) sells as "KID_VIP_CDK".
for _, offer in ipairs(include("_other_memberships.lua")) do
  shop:add(offer.id, offer.name, {yuan, offer.price}, offer.listPrice, 0, offer.code and siblingCode or membership, 0, false)
end
-- Gift cards: "GiftCardExchangeItemsId" is the membership that claiming one grants.
shop:add(7000010, "31005900110", {yuan, 168}, 198, 1000030, giftCard, 2, false)
shop:add(7000020, "31005900120", {yuan, 198}, 398, 1000030, giftCard, 1, false)
-- Memberships of the sibling app MIRQ, each sold as a code to enter there.
shop:add(2100010, "94001000010", {yuan, 98}, 128, 0, siblingCode, 2, false)
shop:add(2100020, "94001000020", {yuan, 198}, 298, 0, siblingCode, 1, false)

shop:add(8000010, "31005900050", {yuan, 6}, 6, 600, coinPack, 3, false)
shop:add(8000020, "31005900060", {yuan, 18}, 20, 2000, coinPack, 2, false)
shop:add(8000030, "31005900070", {yuan, 40}, 50, 5000, coinPack, 1, false)
-- The paid courses of the courses tab, at their own prices.
local courses = include("../../UIResources/Courses/_courses.lua").courses
for place, course in ipairs(courses) do
  if course.price then shop:add(course.id, course.titleId, {yuan, course.price}, course.listPrice, 0, audioCourse, place, false) end
end
return shop
