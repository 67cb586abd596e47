-- The flash sales' pictures (content/CommonResources/Config/SecKillActivityConfig.table.lua).
local pictures = {
  page_welcome = {art = "_page.svg", picture = "emoji:crown"},
  page_anniversary = {art = "_page.svg", picture = "emoji:birthday-cake"},
  page_forgood = {art = "_page.svg", picture = "emoji:gem-stone"},
  discount = {art = "_discount.svg"},
  lesson = {art = "_lesson.svg"},
  tab_icon = "emoji:high-voltage",
  detainment = {art = "_detainment.svg"},
  bubble_bg = {art = "_bubble.svg"},
  bubble_title = {art = "_bubble_title.svg"},
  bubble_button = {art = "_bubble_button.svg"},
  bubble_tab = {art = "_bubble_tab.svg"},
  member_title = {art = "_member_title.svg"},
}
-- The course home's banners: each sale's (the second look leaves the right for the saving's digits), and those that
-- stand in for them during a festival.
local function banner(title, line, button, picture, pictureX, light, deep)
  return {art = "_discover.svg", title = title, line = line, button = button, picture = picture,
          pictureX = tostring(pictureX), light = light, deep = deep}
end
local pictureRight = 700
pictures.discover_welcome = {art = "_discover_saving.svg", title = "永久会员秒杀", line = "新人专享，立省", button = "立即抢购",
                             light = "#FF7A45", deep = "#F85053"}
pictures.discover_anniversary = banner("周年庆 限时秒杀", "永久会员，一次买断", "去看看", "emoji:birthday-cake", pictureRight,
                                       "#8B6CE6", "#5B35C0")
pictures.discover_forgood = banner("公益价 永久会员", "读书路上，一起向前", "去看看", "emoji:gem-stone", pictureRight, "#3CB560",
                                   "#1E9478")
pictures.DoubleEleven = banner("双11读书狂欢", "会员全年最低价", "去抢购", "emoji:shopping-bags", pictureRight, "#9A6CF0", "#5B35C0")
pictures.DoubleTwelve = banner("双12返场特惠", "错过双11，这次别再错过", "去抢购", "emoji:party-popper", pictureRight, "#F0604A",
                               "#C7352A")
pictures.NewYear = banner("新年会员特惠", "新的一年，读得更快", "去抢购", "emoji:red-envelope", pictureRight, "#F0604A", "#C7352A")
for digit = 0, 9 do pictures["digit_" .. digit] = {art = "_digit.svg", digit = tostring(digit)} end
return pictures
