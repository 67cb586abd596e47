-- Every book of the library. The table "BookConfig", the covers and the served files are all made from this list.
local classics = include("../../Store/books/_classics.lua")

local books = {
  {id = 200001, title = "灯塔的夜班", author = "Velorin 编辑部", language = "中文",
   tags = "小说戏剧,中小学", picture = "emoji:water-wave", paper = "coral",
   blurb = "小满第一次在岛上过夜，就遇上了大风。灯不能停，也不能“说错话”。"},
  {id = 200002, title = "蜜蜂的一年", author = "Velorin 编辑部", language = "中文",
   tags = "自然科普,中小学", picture = "emoji:honeybee", paper = "honey",
   blurb = "从早春的第一团花粉到寒冬里抱成的一个球，看一家蜜蜂怎样度过四季。"},
  {id = 200003, title = "迟到的月亮", author = "Velorin 编辑部", language = "中文",
   tags = "自然科普,中小学", picture = "emoji:crescent-moon", paper = "dusk",
   blurb = "月亮为什么每天晚来五十分钟？阿树用一个本子和一只橘子找到了答案。"},
  {id = 200004, title = "一滴水的旅行", author = "Velorin 编辑部", language = "中文",
   tags = "自然科普", picture = "emoji:droplet", paper = "sky",
   blurb = "离开大海，变成雪花，钻进地下：为了到你家的两秒钟，它走了十三年。"},
  {id = 200005, title = "什么都修的铺子", author = "Velorin 编辑部", language = "中文",
   tags = "小说戏剧,自我提升", picture = "emoji:small-airplane", paper = "sand",
   blurb = "丁丁摔坏了同桌的木头飞机，还说了谎。陶奶奶说，自己弄坏的，自己动手。"},
  {id = 200006, title = "眼睛怎样读书", author = "Velorin 编辑部", language = "中文", mold = 1,
   tags = "自我提升,自然科普", picture = "emoji:eyes", paper = "mint",
   blurb = "读书时，眼睛其实在一跳一停。弄懂它，才知道什么时候该快，什么时候该慢。"},
  {id = 200007, title = "跑慢一点", author = "Velorin 编辑部", language = "中文",
   tags = "小说戏剧,自我提升", picture = "emoji:running-shoe", paper = "coral",
   blurb = "总跑最后一名的禾苗误报了八百米。送报纸的伯伯说，想跑快，得先学会跑慢。"},
  {id = 200008, title = "一张纸的来历", author = "Velorin 编辑部", language = "中文",
   tags = "人文教育", picture = "emoji:scroll", paper = "sand",
   blurb = "从竹简到树皮和破布，再到全世界的书架：一张纸走过的两千年。"},
  {id = 200009, title = "火星上的蒲公英", author = "Velorin 编辑部", language = "中文", mold = 1,
   tags = "小说戏剧", picture = "emoji:ringed-planet", paper = "dusk",
   blurb = "浇水机器人在温室里发现了一株没有编号的植物。它多想了三秒钟。"},
  {id = 200010, title = "The Little Library", author = "Velorin Editors", language = "英文",
   tags = "小说戏剧,中小学", picture = "emoji:books", paper = "mint",
   blurb = "A book box stands empty until Mina goes first, and a stranger starts answering her notes."},
  {id = 200011, title = "The Clever Octopus", author = "Velorin Editors", language = "英文",
   tags = "自然科普", picture = "emoji:octopus", paper = "sky",
   blurb = "Three hearts, blue blood and arms that think: meet the puzzle solver of the sea."},
  {id = 200012, title = "候鸟的地图", author = "Velorin 编辑部", language = "中文", isEpub = true,
   tags = "自然科普", picture = "emoji:bird", paper = "honey",
   blurb = "天上没有路牌，一只小雁怎样飞过几千里，又怎样记住回家的路？"},
  -- Boutique titles, bought once with reading coins: `mold` 2 and a price in `coins`. The rest are free to all.
  {id = 200013, title = "火神的岛", author = "Velorin 编辑部", language = "中文", mold = 2, coins = 600,
   tags = "自然科普,中小学", picture = "emoji:volcano", paper = "dusk",
   blurb = "一九六三年，冰岛南边的海上冒起了烟。一座新岛出生了，生命要花多久才能找到它？"},
  {id = 200014, title = "树在地下说悄悄话", author = "Velorin 编辑部", language = "中文", mold = 2, coins = 800,
   tags = "自然科普", picture = "emoji:deciduous-tree", paper = "mint",
   blurb = "老松树底下的白丝把一片林子连成了网。大树真的会把养料分给晒不到太阳的小树吗？"},
  {id = 200101, title = "论语", author = "孔子及其弟子", language = "文言文", compose = classics.analects,
   tags = "人文教育,中小学", picture = "emoji:scroll", paper = "sand",
   blurb = "孔子和弟子们的问答。怎样学习，怎样交朋友，怎样做人：两千多年前的话，今天读来还像在说我们自己。"},
  {id = 200102, title = "唐诗三百首", author = "蘅塘退士 编", language = "文言文", compose = classics.tangPoems,
   tags = "人文教育,中小学", picture = "emoji:crescent-moon", paper = "sky",
   blurb = "明月、边塞、送别与故乡。流传最广的唐诗选本，收有李白、杜甫、王维等人的名篇。"},
  {id = 200103, title = "道德经", author = "老子", language = "文言文", compose = classics.daodejing,
   tags = "人文教育", picture = "emoji:mountain", paper = "mint",
   blurb = "八十一章，五千来字。老子从水、山谷和婴儿说起，讲柔弱为什么能胜过刚强。"},
  {id = 200104, title = "宋词选", author = "苏轼 等", language = "文言文", compose = classics.songLyrics,
   tags = "人文教育", picture = "emoji:cherry-blossom", paper = "coral",
   blurb = "长长短短的句子，原是用来唱的。从晏殊、柳永到苏轼、李清照和辛弃疾，听一听宋朝人的心事。"},
  {id = 200105, title = "菜根谭", author = "洪应明", language = "文言文", compose = classics.vegetableRoots,
   tags = "自我提升,人文教育", picture = "emoji:leafy-green", paper = "mint",
   blurb = "咬得菜根，百事可做。一部明代的格言集，用工整的对句谈修身与处世。"},
  {id = 200106, title = "增广贤文", author = "佚名", language = "文言文", compose = classics.maxims,
   tags = "自我提升,中小学", picture = "emoji:red-paper-lantern", paper = "honey",
   blurb = "“一寸光阴一寸金。”从前的孩子开蒙时读的谚语集，句句顺口，许多至今还挂在人们嘴边。"},
}

for _, book in ipairs(books) do
  -- 0 free, 1 recommended to members (still free to read), 2 a boutique title that costs `coins`.
  book.mold = book.mold or 0
  book.coins = book.coins or 0
  -- A plain text has no extension, which is how the app tells it from a file that the user imported.
  book.file = book.id .. (book.isEpub and ".epub" or "")
  book.compose = book.compose or function() return read("../../Store/books/_own/" .. book.id .. ".txt") end
end
return books
