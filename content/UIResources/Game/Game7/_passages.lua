-- The passages of the boards, four lines each. A row of the table holds a line in each of its six forms: Chinese
-- lines of four characters (idioms), of five and of seven (quatrains of the Tang poems in fortunes-zh), and English
-- lines of four, five and seven words of our own. The forms are played apart; they only share their rows.
local IDIOMS = [[
一帆风顺 马到成功 春暖花开 万紫千红
画龙点睛 对牛弹琴 守株待兔 亡羊补牢
七上八下 五光十色 三心二意 九牛一毛
山清水秀 鸟语花香 风和日丽 天高云淡
学而不厌 温故知新 勤能补拙 熟能生巧
井底之蛙 狐假虎威 杯弓蛇影 叶公好龙
千山万水 四面八方 东张西望 南来北往
水滴石穿 绳锯木断 积少成多 聚沙成塔
星罗棋布 日积月累 春华秋实 冬去春来
心平气和 笑容满面 喜出望外 兴高采烈
]]

local ENGLISH = {
  [4] = {
    {"The sun comes up", "Birds sing in trees", "The wind blows soft", "A new day starts"},
    {"My cat is grey", "She sleeps all day", "At night she wakes", "And runs to play"},
    {"Rain falls on roofs", "Frogs jump in ponds", "Clouds drift away slowly", "Then bright rainbows appear"},
    {"I read a book", "About a big ship", "It sailed the sea", "To find an island"},
    {"Snow covers the hill", "We build a man", "With a carrot nose", "And a red hat"},
    {"Bees fly to flowers", "They drink sweet nectar", "Then they fly home", "To make golden honey"},
    {"The moon is bright", "Stars fill the sky", "Owls call from branches", "The town is quiet"},
    {"We plant small seeds", "We water them daily", "Green leaves soon grow", "Then flowers bloom wide"},
    {"A fox runs fast", "Over the cold field", "Into the dark wood", "Where its cubs wait"},
    {"Leaves turn bright red", "Apples hang so low", "Farmers fill their baskets", "Autumn is here again"},
  },
  [5] = {
    {"The river runs to sea", "Past fields of yellow corn", "Under bridges of old stone", "Singing softly all the way"},
    {"My grandmother tells me stories", "Of dragons and brave kings", "We sit by the fire", "Until I fall fast asleep"},
    {"A small boat leaves shore", "Its white sail fills up", "The happy sailors wave goodbye", "And the white gulls follow"},
    {"We climb the tall mountain", "The path is very steep", "At the top we rest", "And see the whole valley"},
    {"The baker wakes before dawn", "He mixes flour and water", "The oven glows warm red", "And the bread smells sweet"},
    {"Children run into the playground", "They swing and slide happily", "The bell rings for class", "And they line up again"},
    {"An old tree stands alone", "Its branches touch the clouds", "Birds have built their nests", "In its strong green arms"},
    {"The library is very quiet", "Books wait on every shelf", "I choose one about space", "And travel to the stars"},
    {"Spring rain wakes the garden", "Tulips open red and gold", "A rabbit nibbles fresh grass", "The world begins to smile"},
    {"The train rolls through tunnels", "Past towns and sleepy farms", "I watch the hills pass", "And count the grazing sheep"},
  },
  [7] = {
    {"In the morning the sky turns pink", "and the birds begin their happy songs", "while the farmer walks into his field",
     "to see what the night has grown"},
    {"When the lantern festival comes each year", "we carry paper lights through the streets", "and guess the riddles written on them",
     "while the full moon watches over us"},
    {"The little river flows down from hills", "it passes the mill and the school", "it waters gardens and the rice fields",
     "and at last it meets the sea"},
    {"My friend and I built a kite", "with bamboo sticks and bright red paper", "we ran across the windy green hill",
     "until it flew high above the trees"},
    {"An ant found a grain of rice", "too big for one small ant alone", "so she called her sisters to help",
     "and together they carried it all home"},
    {"Every night before I go to bed", "I read one chapter of my book", "and the words paint pictures for me",
     "that stay with me in my dreams"},
    {"The snow fell softly through the night", "and covered every roof and every road", "in the morning we opened the door",
     "and the whole wide world was white"},
    {"A wise old turtle lived by water", "he moved slowly but he never stopped", "the young hare laughed and ran ahead",
     "yet the slow turtle won the race"},
    {"At the market the stalls are full", "of peaches and plums and shining fish", "people laugh and talk and count coins",
     "as the sun climbs over the roofs"},
    {"The lighthouse keeper climbs the long stairs", "to light the lamp at the top", "its beam sweeps over the dark waves",
     "and guides the little ships safely home"},
  },
}

local PASSAGES, LINES = #ENGLISH[4], 4

local function spaced(text)
  local characters = {}
  for _, code in utf8.codes(text) do characters[#characters + 1] = utf8.char(code) end
  return table.concat(characters, " ")
end

-- The quatrains of fortunes-zh whose lines hold `size` characters, each as its four lines.
local function quatrains(size)
  local found = {}
  for entry in (fortunes("tang300"):gsub("\27%[[%d;]*m", "") .. "\n%\n"):gmatch("(.-)\n%%\n") do
    local body = {}
    for line in entry:gmatch("[^\n]+") do body[#body + 1] = line end
    table.remove(body, 1)
    table.remove(body, 1)
    local lines = {}
    for _, couplet in ipairs(body) do
      -- Each mark on its own: a set of them would match the bytes of the characters too.
      for _, mark in ipairs({"，", "。", "？", "！", "；"}) do couplet = couplet:gsub(mark, "\n") end
      for clause in couplet:gmatch("[^\n]+") do lines[#lines + 1] = clause end
    end
    local fits = #body == 2 and #lines == LINES
    for _, line in ipairs(lines) do fits = fits and utf8.len(line) == size end
    if fits then found[#found + 1] = lines end
  end
  return found
end

local idioms = {}
for line in IDIOMS:gmatch("[^\n]+") do
  local row = {}
  for idiom in line:gmatch("%S+") do row[#row + 1] = idiom end
  idioms[#idioms + 1] = row
end
local fives, sevens = quatrains(5), quatrains(7)
assert(#idioms >= PASSAGES and #fives >= PASSAGES and #sevens >= PASSAGES, "too few passages")

local rows = columns "Id InitialSentence Data1 Data2 Data3 Data4 Data5 Data6"
for passage = 1, PASSAGES do
  for line = 1, LINES do
    rows:add(#rows + 1, line == 1 and 1 or 0, spaced(idioms[passage][line]), spaced(fives[passage][line]),
      spaced(sevens[passage][line]), ENGLISH[4][passage][line], ENGLISH[5][passage][line], ENGLISH[7][passage][line])
  end
end
return rows
