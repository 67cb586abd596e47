-- The pictures of each campaign of the calendar (content/Server/CampaignCalendar.table.lua), in its own folder.
local festivals = {
  spring = {title = "新春阅读节", subtitle = "过年也要读好书", short = "新春特惠", picture = "emoji:red-paper-lantern",
            side = "emoji:firecracker", light = "#F0604A", deep = "#C7352A", tint = "#FFE7D6"},
  school = {title = "开学季", subtitle = "新学期，读得更快更懂", short = "开学特惠", picture = "emoji:backpack",
            side = "emoji:pencil", light = "#3CB5E0", deep = "#1F6FB8", tint = "#E3F4FF"},
  double11 = {title = "双11读书狂欢", subtitle = "一年一次，全年最低", short = "双11特惠", picture = "emoji:wrapped-gift",
              side = "emoji:party-popper", light = "#9A6CF0", deep = "#5B35C0", tint = "#F1EAFF"},
  double12 = {title = "双12返场", subtitle = "错过双11，这次别再错过", short = "双12特惠", picture = "emoji:party-popper",
              side = "emoji:shopping-bags", light = "#F0604A", deep = "#C7352A", tint = "#FFE7D6"},
}
-- Each festival's pop-up shows the lifelong membership that its landing page sells, at the shop's own price.
local lifelongPrice
for _, offer in ipairs(include("../../CommonResources/Config/_memberships.lua")) do
  if offer.id == 1000030 then lifelongPrice = offer.price end
end
for _, look in pairs(festivals) do look.price = lifelongPrice end

local goods = {
  {id = 2000040, badge = "三日礼包", name = "三日畅练礼包", line = "每日游戏、读法和工具", picture = "emoji:wrapped-gift"},
  {id = 1000030, badge = "最受欢迎", name = "永久会员", line = "一次买断，永久畅练", picture = "emoji:crown"},
  {id = 1000020, badge = "超值之选", name = "年度会员", line = "365天畅享全部训练", picture = "emoji:calendar"},
}

local pictures = {}
for folder, look in pairs(festivals) do
  local function add(name, art, extra)
    local entry = {art = art}
    for key, value in pairs(look) do entry[key] = value end
    for key, value in pairs(extra or {}) do entry[key] = value end
    pictures[folder .. "/" .. name] = entry
  end
  add("popup_window", "_popup.svg")
  add("popup_window_btn", "_button.svg", {text = "立即查看", ink = "#7A3B00"})
  add("pendant_bottomRightWidget", "_pendant.svg")
  add("mark", "_mark.svg")
  add("landingPage_top", "_top.svg")
  add("landingPage_countdown", "_countdown.svg")
  for _, item in ipairs(goods) do
    add("landingPage_goods_" .. item.id, "_goods.svg", item)
  end
end
return pictures
