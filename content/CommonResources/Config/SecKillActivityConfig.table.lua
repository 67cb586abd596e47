-- The flash sales. None runs by its dates: each is the landing page of a campaign of the calendar
-- (content/Server/CampaignCalendar.table.lua), which makes it the current one. Colours are "RRGGBB,opacity".
local columns_ = [[ActivityId Type Discount IsNewUser NewUserDays StartDate EndDate IsTimeLimit StartTime EndTime
  ShowCountDown CdLoop CycleTime NumberUrl
  DetailStyle DetailBgColorTop DetailBgColorBottom DetailBgUrl DetailSkuTitle DetailSkuTitleColor DetailHistoryPriceColor
  DetailPriceColor DetailSkuDes DetailSkuDesColor DetailIsShowCd DetailCdBgUrl DetailCdTextColorTop DetailCdTextColorBottom
  DetailBtnBgColor DetailBtnText DetailBtnTextColor DetailBtnSellOutText DetailBtnSellOutTextColor DetailDiscountFrameColor
  DetailDiscountBgUrl DetailLessonBgUrl DetailTabBgColorLeft DetailTabBgColorRight DetailTabIconUrl DetailTabText
  DetailTabTextColor
  Detainment DetainmentBgUrl DetainmentDes DetainmentDesColor DetainmentBtnBgColor DetainmentBtnText
  DetainmentBtnTextColor DetainmentBtnCloseText DetainmentBtnCloseTextColor
  Bubble BubbleStyle BubbleBgUrl BubbleTitleUrl BubbleBtnBgUrl BubbleIsShowCd BubbleCdBgUrl BubbleCdTextColorTop
  BubbleCdTextColorBottom BubbleTabBgUrl BubbleTabText BubbleTabTextColor BubbleTabBgColorLeft BubbleTabBgColorRight
  BubbleTabIconUrl
  PushAfterStartAllCount]]
local sales = columns(columns_)

local white, ink, gold, red = "FFFFFF,100", "333333,100", "FFC83D,100", "F85053,100"

local function sale(id, type, style, look)
  sales:add(id, type, 0, 0, 0, "0", "0", 0, "00:00", "23:59",
    1, 0, 0, "flash/digit_",
    style, look.top, look.bottom, look.bg, look.title, ink, "8A9099,100",
    red, "31019000130", "666666,100", 1, "", white, "FFE9B0,100",
    gold, "立即抢购", "7A3B00,100", "31019000140", "8A9099,100", gold,
    "flash/discount.png", "flash/lesson.png", look.tabLeft, look.tabRight, "flash/tab_icon.png", "限时秒杀",
    white,
    1, "flash/detainment.png", "秒杀价只剩最后一点时间，真的要离开吗？", ink, red, "继续抢购",
    white, "狠心离开", "8A9099,100",
    1, 1, "flash/bubble_bg.png", "flash/bubble_title.png", "flash/bubble_button.png", 1, "", white,
    "FFE9B0,100", "flash/bubble_tab.png", "限时", white, look.tabLeft, look.tabRight,
    "flash/tab_icon.png",
    3)
end

local welcome = {top = "FF7A45,100", bottom = "F85053,100", bg = "flash/page_welcome.png", title = "31019000110",
                 tabLeft = "FF9B20,100", tabRight = "F85053,100"}
local anniversary = {top = "8B6CE6,100", bottom = "5B35C0,100", bg = "flash/page_anniversary.png",
                     title = "31019000120", tabLeft = "B38CFF,100", tabRight = "8B6CE6,100"}
local forGood = {top = "3CB560,100", bottom = "1E9478,100", bg = "flash/page_forgood.png", title = "31019000150",
                 tabLeft = "5BD37E,100", tabRight = "1E9478,100"}

sale(1001, 1, 1, welcome)
sale(1002, 2, 2, anniversary)
sale(1003, 3, 3, forGood)
sale(1008, 1, 1, welcome)
return sales
