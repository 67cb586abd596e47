-- The campaigns' lifelong memberships, which the membership list does not offer: those of the flash sales, and the
-- advanced (reading and games) and professional ones of the lottery's page.
local byCampaign = 2
local skus = columns "ItemId Title VipPrivilege VipLevel Averagedailyprice PercentageSavings DisplayDays Type PlantForm"
skus:add(2000030, "31019000110", "", 55, round(99 / 3650, 0.01), round(99 / 3650 * 30, 0.1), -1, byCampaign, "Android")
skus:add(1000181, "31019000120", "", 55, round(129 / 3650, 0.01), round(129 / 3650 * 30, 0.1), -1, byCampaign, "Android")
skus:add(1200030, "31019000170", "", 1003, round(158 / 3650, 0.01), round(158 / 3650 * 30, 0.1), -1, byCampaign, "Android")
skus:add(1200040, "31019000180", "", 1004, round(298 / 3650, 0.01), round(298 / 3650 * 30, 0.1), -1, byCampaign, "Android")
return skus
