-- The server charges these prices too (server/membership/products.cpp).
local yuan, membership, coinPack = 1, 1, 8
local shop = columns "ItemId ItemName CurrencyType HistoryPrice GiftCardExchangeItemsId SKUType Sequencing IsMonthable"

local memberships = include("_memberships.lua")
for place, offer in ipairs(memberships) do
  shop:add(offer.id, offer.name, {yuan, offer.price}, offer.listPrice, 0, membership, #memberships - place + 1, offer.instalments)
end

shop:add(8000010, "31005900050", {yuan, 6}, 6, 600, coinPack, 3, false)
shop:add(8000020, "31005900060", {yuan, 18}, 20, 2000, coinPack, 2, false)
shop:add(8000030, "31005900070", {yuan, 40}, 50, 5000, coinPack, 1, false)
return shop
