-- What the campaigns sell: the three-day gift pack, the lifelong memberships of the two flash sales, for those who are
-- not members, and the two top lifelong memberships of the lottery's page, for those whom they outrank. "Campaign"
-- names the campaign of the calendar that must run.
local yuan, membership, giftPack = 1, 1, 2
local lifelongCoins, lifelongDraws = 5000, 3
local shop = columns [[ItemId ItemName CurrencyType HistoryPrice GiftCardExchangeItemsId SKUType Sequencing IsMonthable
                       Buyers Campaign Once BonusCoins LotteryDraws]]
shop:add(2000040, "31019000100", {yuan, 9.9}, 29.9, 0, giftPack, 0, false, "anyone", "", false, 0, 0)
shop:add(2000030, "31019000110", {yuan, 99}, 398, 0, membership, 0, false, "guests", "flash", false, lifelongCoins,
         lifelongDraws)
shop:add(1000181, "31019000120", {yuan, 129}, 398, 0, membership, 0, false, "guests", "anniversary", false,
         lifelongCoins, lifelongDraws)
shop:add(1200030, "31019000170", {yuan, 158}, 398, 0, membership, 0, false, "outranked", "lottery", false,
         lifelongCoins, lifelongDraws)
shop:add(1200040, "31019000180", {yuan, 298}, 598, 0, membership, 0, false, "outranked", "lottery", false,
         lifelongCoins, lifelongDraws)
return shop
