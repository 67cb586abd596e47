-- The server charges these prices too (server/membership/products.cpp). The last columns say who may buy each product
-- and what it brings besides (docs/products.md): "Buyers", the "Campaign" of the calendar that must run, whether it is
-- sold "Once" to an account, the "BonusCoins" of a new lifelong membership and the lottery's "LotteryDraws".
local yuan, membership, giftCard, audioCourse, siblingCode, coinPack = 1, 1, 3, 5, 7, 8
local lifelongCoins = 5000
local shop = columns [[ItemId ItemName CurrencyType HistoryPrice GiftCardExchangeItemsId SKUType Sequencing IsMonthable
                       Buyers Campaign Once BonusCoins LotteryDraws]]

-- Anyone may buy what is not a membership, as often as they like, unless `rule` says otherwise.
local function sell(id, name, price, listPrice, exchange, type, place, instalments, rule)
  rule = rule or {}
  shop:add(id, name, {yuan, price}, listPrice, exchange, type, place, instalments, rule.buyers or "anyone",
           rule.campaign or "", rule.once or false, rule.coins or 0, rule.draws or 0)
end

local function membershipRule(offer)
  return {buyers = offer.buyers or "notLifelong", once = offer.once, draws = offer.draws,
          coins = offer.days < 0 and lifelongCoins or 0}
end

local memberships = include("_memberships.lua")
for place, offer in ipairs(memberships) do
  sell(offer.id, offer.name, offer.price, offer.listPrice, 0, membership, #memberships - place + 1, offer.instalments,
       membershipRule(offer))
end

-- A product that brings a code (the combination and the sibling app's memberships) sells as "KID_VIP_CDK".
for _, offer in ipairs(include("_other_memberships.lua")) do
  sell(offer.id, offer.name, offer.price, offer.listPrice, 0, offer.code and siblingCode or membership, 0, false,
       membershipRule(offer))
end
-- Gift cards: "GiftCardExchangeItemsId" is the membership that claiming one grants. Lifelong members give theirs for
-- less; everyone else is offered the other.
sell(7000010, "31005900110", 168, 198, 1000030, giftCard, 2, false, {buyers = "lifelong"})
sell(7000020, "31005900120", 198, 398, 1000030, giftCard, 1, false, {buyers = "notLifelong"})
-- Memberships of the sibling app MIRQ, each sold as a code to enter there.
sell(2100010, "94001000010", 98, 128, 0, siblingCode, 2, false)
sell(2100020, "94001000020", 198, 298, 0, siblingCode, 1, false)

sell(8000010, "31005900050", 6, 6, 600, coinPack, 3, false)
sell(8000020, "31005900060", 18, 20, 2000, coinPack, 2, false)
sell(8000030, "31005900070", 40, 50, 5000, coinPack, 1, false)
-- The paid courses of the courses tab, at their own prices. A course once bought is the buyer's for good.
local courses = include("../../UIResources/Courses/_courses.lua").courses
for place, course in ipairs(courses) do
  if course.price then
    sell(course.id, course.titleId, course.price, course.listPrice, 0, audioCourse, place, false, {once = true})
  end
end
return shop
