-- Speeds are characters a minute; a finished page stays for a time between the two residences, in seconds.
local rows = columns [[ReadingID ReadingName ReadingSubName ReadingDisplaySpriteFileName GameDescription ReadingUsage
  MinResidenceTime MaxResidenceTime RecommendedSpeed MinSpeed MaxSpeed PlanType ReadingAbilityMainType]]

local function mode(id, ability, name, subName, recommended, highest, usage, theory)
  rows:add(id, name, subName, "reader_" .. id, theory, usage, 0.3, 1.2, recommended, 200, highest, 1, ability)
end

mode(1, 10, "节奏", "逐字跟读", 400, 3000, "跟着变色的字向前读，不出声，不回看。",
  "读得慢，常常不是因为眼睛慢，而是因为走神和回看。文字按稳定的节奏一个个出现，目光就有了可以跟随的目标。坚持一段时间，回看会越来越少，注意力也能保持得更久。")
mode(2, 10, "视窗", "成组识词", 500, 3000, "看着小圆点，用余光把它两边的几个字一次读完。",
  "眼睛只在停顿的时候才看得清文字。每次停顿多看几个字，一行需要的停顿就少了。视窗把一行分成几组，帮你从一个字一个字地读，过渡到一个词组一个词组地读。")
mode(3, 20, "横线", "整行扫读", 700, 3000, "目光落在横线上方的中间，一眼读完一整行。",
  "熟练的读者不会把目光从行首拖到行尾，而是用余光照顾两端。横线每次只指向一行，促使你把横向的视野一点点打开，直到一眼就能抓住一句话的意思。")
mode(4, 20, "半遮", "见半知全", 700, 3000, "每行字会被遮住一部分，凭露出的轮廓和上下文读下去。",
  "认出一个字，并不需要看清它的每一笔。遮住文字的一部分，大脑就会依靠轮廓和上下文把它补全。这样练习之后，再读完整的文字，辨认起来会轻松得多。")
mode(5, 30, "字块", "多行同读", 1000, 3000, "把几行字当作一整块来看，在色块收起之前抓住大意。",
  "视野不只有宽度，也有高度。把几行文字作为一个整体来看，先抓关键词，再连成意思，横向和纵向的视野就能一起得到锻炼，为一目一段打下基础。")
mode(6, 30, "双边", "纵向跳读", 1200, 3000, "跟着两侧的引导线自上而下地读，只抓关键词。",
  "一篇文章里，真正承载意思的词只占一部分。两侧的引导线匀速向下，带着目光纵向移动，让你学会略过次要的字句，在短时间里把握整页的要点。")
mode(7, 40, "经典", "自由翻页", 400, 3000, "像读纸书一样，按自己的节奏阅读和翻页。",
  "没有引导，也没有计时的压力。训练一段时间以后，回到最平常的读法，看看自己是不是读得更快、记得更牢了。")
return rows
