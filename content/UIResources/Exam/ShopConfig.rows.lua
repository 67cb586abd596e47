-- The certification exam's sign-up, for those whose free sign-ups are used up. The server charges this price too.
local yuan, examSignUp = 1, 4
local shop = columns [[ItemId ItemName CurrencyType HistoryPrice GiftCardExchangeItemsId SKUType Sequencing IsMonthable
                       Buyers Campaign Once BonusCoins LotteryDraws]]
shop:add(9000010, "81001002990", {yuan, 39}, 59, 0, examSignUp, 1, false, "anyone", "", false, 0, 0)
return shop
