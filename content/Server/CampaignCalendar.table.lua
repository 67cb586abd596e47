-- The campaigns of the year, each on its days (month-day, both included), and what the app shows of each: a landing
-- page, a pop-up and a pendant described in JSON. An operator can start or end one now (docs/server.md).
local calendar = columns "Id Name Kind StartDate EndDate FlashSaleSku Campaign"

-- JSON of Lua values; a table with `list = true` or a first element is an array.
local function json(value)
  local kind = type(value)
  if kind == "string" then return '"' .. value:gsub('\\', '\\\\'):gsub('"', '\\"') .. '"' end
  if kind ~= "table" then return tostring(value) end
  local parts = {}
  if value.list or value[1] ~= nil then
    for _, item in ipairs(value) do parts[#parts + 1] = json(item) end
    return "[" .. table.concat(parts, ",") .. "]"
  end
  local keys = {}
  for key in pairs(value) do keys[#keys + 1] = key end
  table.sort(keys)
  for _, key in ipairs(keys) do parts[#parts + 1] = json(key) .. ":" .. json(value[key]) end
  return "{" .. table.concat(parts, ",") .. "}"
end

local none = {list = true}
-- Who a campaign is for: not members 1, monthly 2, yearly 3, lifelong 4.
local notLifelong = {1, 2, 3}
local once = 1
local afterLogin = 1
local bottomRightWidget, landingPage = 2, 1
local datesText, countdownToEnd = 1, 2
local member, noMember, picture = 1, 2, 0
local giftPack, lifelong, yearly = 2000040, 1000030, 1000020

-- A festival sale: its landing page sells the gift pack and the two long memberships.
local function festival(ossPath, colours, popupColour)
  return json {
    type = 6, requestNext = false, userType = notLifelong, ossPath = ossPath,
    landingPage = {show = true, frequency = once, detainment_num = 1, countDown_type = countdownToEnd,
                   background_color = colours},
    popupWindow = {show = true, frequency = once, timing = afterLogin, countDown_type = datesText, countDown = 0,
                   background_color = {popupColour}},
    pendant = {showType = bottomRightWidget, jumpTo = landingPage, showCountDown = false, canClose = true},
    banner = {show = false, jumpTo = landingPage},
    memberGoods = {goods_android = {lifelong}},
    landingPageGoods = {goods_android = {
      {showType = 1, goodsType = noMember, goodsId = giftPack},
      {showType = 2, goodsType = member, goodsId = lifelong},
      {showType = 3, goodsType = member, goodsId = yearly},
    }},
    mark = {false, true, true},
    agreementData = none,
  }
end

-- A flash sale of the given kind: its landing page is the flash-sale page, for those who are not members.
local function flashSale(type, ossPath)
  return json {
    type = type, requestNext = false, userType = {1}, ossPath = ossPath,
    landingPage = {show = true, frequency = once, detainment_num = 0, countDown_type = countdownToEnd,
                   background_color = none},
    popupWindow = {show = false, frequency = once, timing = 0, countDown_type = 0, countDown = 0,
                   background_color = none},
    pendant = {showType = 0, jumpTo = landingPage, showCountDown = false, canClose = false},
    banner = {show = false, jumpTo = landingPage},
    memberGoods = {goods_android = none},
    landingPageGoods = {goods_android = none},
    mark = {false, false, true},
    agreementData = none,
  }
end

local springFestival, schoolOpens, double11, double12, buyVipLottery, joinGroup = 11, 12, 7, 8, 4, 1
local welcomeGift, anniversary = 1, 4

calendar:add(1, "spring", springFestival, "01-20", "02-12", 0,
             festival("spring", {"E84C3D", "F0604A", "FFE7D6", "FFFFFF"}, "FFFFFF"))
calendar:add(2, "school", schoolOpens, "02-13", "02-28", 0,
             festival("school", {"2F9BE8", "3CB5E0", "E3F4FF", "FFFFFF"}, "FFFFFF"))
calendar:add(3, "double11", double11, "11-01", "11-11", 0,
             festival("double11", {"7B4FE0", "9A6CF0", "F1EAFF", "FFFFFF"}, "FFFFFF"))
calendar:add(4, "flash", 0, "05-20", "05-21", 2000030, flashSale(welcomeGift, "flash"))
calendar:add(5, "anniversary", 0, "07-01", "07-07", 1000181, flashSale(anniversary, "anniversary"))
calendar:add(6, "lottery", buyVipLottery, "08-01", "08-31", 0, "")
calendar:add(7, "double12", double12, "12-01", "12-12", 0,
             festival("double12", {"E84C3D", "F0604A", "FFE7D6", "FFFFFF"}, "FFFFFF"))
-- Classmates who join up in the messenger's mini program, over the summer holidays: an entry on the plan tab.
calendar:add(8, "group", joinGroup, "07-10", "07-31", 0, "")
return calendar
