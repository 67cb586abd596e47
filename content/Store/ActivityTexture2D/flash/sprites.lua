-- The flash sales' pictures (content/CommonResources/Config/SecKillActivityConfig.table.lua).
return {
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
}
