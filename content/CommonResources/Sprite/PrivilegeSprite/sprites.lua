-- The pictures of the membership privileges, by the names in "VipRightConfig".
return {
  frame = "emoji:crown",
  coins = "emoji:coin",
  shelf = "emoji:books",
  boutique = "emoji:gem-stone",
  extend = "emoji:calendar",
  report = "emoji:bar-chart",
  plan = "emoji:spiral-calendar",
  lessons = "emoji:headphone",
  service = "emoji:speech-balloon",
  support = "emoji:seedling",
}
