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
  MainMy MainMyBgColorLeft MainMyBgColorRight MainMyBgUrl MainMyIconUrl MainMyTitle MainMyTitleColorTop
  MainMyTitleColorBottom MainMyDes MainMyDesColorTop MainMyDesColorBottom MainMyBtnBgColor MainMyBtnText
  MainMyBtnTextColorTop MainMyBtnTextColorBottom
  PushAfterStartAllCount
  DiscoverBanner DiscoverBannerStyle DiscoverBannerBgUrl DiscoverBannerIsShowCd DiscoverBannerCdBgUrl
  DiscoverBannerCdTextColorTop DiscoverBannerCdTextColorBottom DiscoverBannerTabBgUrl DiscoverBannerTabText
  DiscoverBannerTabTextColor DiscoverBannerTabBgColorLeft DiscoverBannerTabBgColorRight DiscoverBannerTabIconUrl
  MemberCenter MemberCenterStyle MemberCenterSkuTabText MemberCenterBg1ColorTop MemberCenterBg1ColorBottom
  MemberCenterBg2ColorTop MemberCenterBg2ColorBottom MemberCenterTitleUrl MemberCenterAnimBgColor MemberCenterAnimText
  MemberCenterAnimTextColor MemberCenterTabBgColorLeft MemberCenterTabBgColorRight MemberCenterTabText
  MemberCenterTabTextColor MemberCenterDiscountFrameColor MemberCenterDiscountBgUrl MemberCenterPriceTextColor
  MemberCenterTitleText MemberCenterTitleTextColor]]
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
    1, look.tabRight, look.tabLeft, "", "flash/tab_icon.png", "永久会员限时秒杀", white,
    "FFF2C4,100", "一次买断，全部训练永久畅享", "FFFFFF,090", "FFFFFF,070", gold, "去抢购",
    "7A3B00,100", "7A3B00,100",
    3,
    1, look.banner, look.discover, 0, "", white, white, "flash/bubble_tab.png", "限时秒杀", "7A3B00,100",
    look.tabLeft, look.tabRight, "flash/tab_icon.png",
    1, look.section, "永久会员", look.top, look.bottom, "FFF6E0,100", "FFFFFF,100", "flash/member_title.png",
    look.tabLeft, "31019000160", white, look.tabLeft, look.tabRight, "限时秒杀", white, gold, "flash/discount.png",
    red, "永久会员 秒杀价", ink)
end

-- Each look's discover banner shows the saving in digit pictures (2) or only its picture and tab (1); its section of
-- the membership centre likewise (2 or 1).
local welcome = {top = "FF7A45,100", bottom = "F85053,100", bg = "flash/page_welcome.png", title = "31019000110",
                 tabLeft = "FF9B20,100", tabRight = "F85053,100", banner = 2, discover = "flash/discover_welcome.png",
                 section = 2}
local anniversary = {top = "8B6CE6,100", bottom = "5B35C0,100", bg = "flash/page_anniversary.png",
                     title = "31019000120", tabLeft = "B38CFF,100", tabRight = "8B6CE6,100", banner = 1,
                     discover = "flash/discover_anniversary.png", section = 1}
local forGood = {top = "3CB560,100", bottom = "1E9478,100", bg = "flash/page_forgood.png", title = "31019000150",
                 tabLeft = "5BD37E,100", tabRight = "1E9478,100", banner = 1, discover = "flash/discover_forgood.png",
                 section = 1}

sale(1001, 1, 1, welcome)
sale(1002, 2, 2, anniversary)
sale(1003, 3, 3, forGood)
sale(1008, 1, 1, welcome)
return sales
