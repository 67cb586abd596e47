local regular = 1
local skus = columns "ItemId Title VipPrivilege VipLevel Averagedailyprice PercentageSavings DisplayDays Type PlantForm"
for _, offer in ipairs(include("_memberships.lua")) do
  -- A lifelong membership is averaged over ten years. "PercentageSavings" is shown as the price of a month.
  local daily = offer.price / (offer.days > 0 and offer.days or 3650)
  skus:add(offer.id, offer.name, "", offer.level, round(daily, 0.01), round(daily * 30, 0.1), offer.days, regular, "Android")
end
for _, offer in ipairs(include("_other_memberships.lua")) do
  local daily = offer.price / (offer.days > 0 and offer.days or 3650)
  skus:add(offer.id, offer.name, "", offer.level, round(daily, 0.01), round(daily * 30, 0.1), offer.days, offer.type, "Android")
end
return skus
