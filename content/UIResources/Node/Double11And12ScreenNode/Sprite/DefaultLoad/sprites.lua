-- The festival sale's own pictures: a header for each festival, the spring and school titles, two backgrounds and
-- the retention window's icons.
local red = {top = "#E8473B", middle = "#F0604A", bottom = "#FFB08A"}
local blue = {top = "#2F7FE0", middle = "#3C9BE8", bottom = "#9FD3F5"}
local function head(title, line, picture, accent, ink)
  return {art = "_head.svg", title = title, line = line, picture = picture, accent = accent, ink = ink}
end
return {
  HeadImage_Double11 = head("双11狂欢", "永久会员 一年只有这一次", "emoji:shopping-bags", "#FFE08A", "#E8473B"),
  HeadImage_Double12 = head("双12返场", "错过双11 这次别再错过", "emoji:party-popper", "#FFE08A", "#E8473B"),
  HeadImage_NewYear = head("新年特惠", "新的一年 从读得更快开始", "emoji:confetti-ball", "#FFE08A", "#E8473B"),
  HeadImage_Spring = head("新春特惠", "红包价 全家一起练速读", "emoji:red-envelope", "#FFE08A", "#E8473B"),
  HeadImage_School = head("开学季", "新学期 读书更快更牢", "emoji:backpack", "#FFF2A8", "#2F7FE0"),
  TittleImage_Spring = {art = "_title.svg", title = "新春会员节", left = "emoji:red-paper-lantern",
                        right = "emoji:firecracker", ink = "#FFFFFF"},
  TittleImage_School = {art = "_title.svg", title = "开学充电季", left = "emoji:books", right = "emoji:graduation-cap",
                        ink = "#FFFFFF"},
  bg_common = {art = "_bg.svg", top = red.top, middle = red.middle, bottom = red.bottom},
  bg_school = {art = "_bg.svg", top = blue.top, middle = blue.middle, bottom = blue.bottom},
  icon_wl_common = "emoji:wrapped-gift",
  icon_wl_spring = "emoji:red-envelope",
  icon_wl_school = "emoji:backpack",
}
