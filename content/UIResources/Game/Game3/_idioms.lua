-- The words of a round follow each other in these lists. In the idioms, no twelve in a row, a round of seven cells a
-- side, share a character, counting on from the end to the start, so a character is rarely in two cells at once.
local WORDS = {
  zh = [[
  程门立雪 出类拔萃 光明磊落 针锋相对 粗心大意 饮水思源 毫不犹豫 口若悬河 狐假虎威 叶公好龙 奇形怪状 温故知新
  一应俱全 量入为出 眉开眼笑 家喻户晓 易如反掌 兴高采烈 有条不紊 心直口快 水到渠成 据理力争 妙笔生花 持之以恒
  大公无私 天真烂漫 开门见山 刻舟求剑 峰回路转 千变万化 截然不同 突飞猛进 坐享其成 垂头丧气 锦上添花 老马识途
  捧腹大笑 海阔天空 匠心独运 风调雨顺 咬牙切齿 见义勇为 目不转睛 举步维艰 出口成章 秋高气爽 当机立断 春暖花开
  月明星稀 天壤之别 火冒三丈 细水长流 胡思乱想 望梅止渴 漫不经心 艰苦奋斗 众志成城 一目了然 前所未有 继往开来
  指鹿为马 巧夺天工 镇定自若 拔苗助长 五谷丰登 绝处逢生 从容不迫 山清水秀 成竹在胸 举一反三 摩肩接踵 气势磅礴
  大同小异 落叶归根 痛改前非 夸父逐日 各尽所能 绝无仅有 不相上下 鹤发童颜 马到成功 耳目一新 好吃懒做 暴跳如雷
  汹涌澎湃 四海为家 痛哭流涕 风和日丽 自食其力 大显身手 形影不离 聚精会神 胸有成竹 一刻千金 简明扼要 平心静气
  五光十色 轻而易举 地久天长 花好月圆 废寝忘食 知书达理 迫不及待 直截了当 感恩戴德 一事无成 二龙戏珠 独具匠心
  肝胆相照 吉祥如意 长命百岁 开卷有益 面目全非 和风细雨 不耻下问 五湖四海 熟能生巧 亲密无间 点石成金 标新立异
  一马当先 三心二意 多如牛毛 否极泰来 空前绝后 左右为难 过目不忘 文思泉涌 瓜熟蒂落 花团锦簇 两小无猜 鹤立鸡群
  惊涛骇浪 心灰意冷 浩如烟海 泰然处之 雪中送炭 一日千里 锲而不舍 转危为安 五彩缤纷 患难与共 小试牛刀 白头偕老
  只争朝夕 心花怒放 平分秋色 手舞足蹈 推陈出新 一望无际 应接不暇 国泰民安 苦尽甘来 进退两难 誉满天下 大发雷霆
  功成名就 日月如梭 平易近人 浪子回头 风雨同舟 焕然一新 美不胜收 举世无双 温文尔雅 东张西望 春色满园 游手好闲
  心想事成 后羿射日 助人为乐 千军万马 未卜先知 功亏一篑 与众不同 安然无恙 谦虚谨慎 恒河沙数 泪流满面 半途而废
  勤俭节约 骑虎难下 舍己为人 塞翁失马 守株待兔 返老还童 拾金不昧 独一无二 异想天开 愁眉苦脸 洗心革面 情投意合
  卧薪尝胆 勤能补拙 化险为夷 枝繁叶茂 称兄道弟 老当益壮 不计其数 平安无事 日新月异 天经地义 万众一心 喜笑颜开
  后生可畏 人寿年丰 负荆请罪 迷途知返 四面楚歌 远近闻名 目不暇接 风平浪静 对答如流 因祸得福 史无前例 见多识广
  成千上万 眼花缭乱 真心实意 根深蒂固 四面八方 笑逐颜开 坚持不懈 青梅竹马 呼之欲出 光阴似箭 若无其事 学富五车
  和蔼可亲 三顾茅庐 众所周知 恩重如山 来日方长 啼笑皆非 不劳而获 破釜沉舟 寸步难行 龙飞凤舞 天下无双 金碧辉煌
  心平气和 丢三落四 足智多谋 万事如意 言之有理 书香门第 层出不穷 判若两人 悬崖勒马 滥竽充数 愚公移山 按部就班
  和睦相处 冰天雪地 伤心欲绝 稍纵即逝 电闪雷鸣 笨鸟先飞 奋不顾身 喜出望外 改头换面 完璧归赵 分秒必争 草船借箭
  旗鼓相当 全神贯注 齐心协力 屈指可数 博闻强记 循序渐进 手不释卷 欢天喜地 一诺千金 雨后春笋 无与伦比 言而有信
  斩钉截铁 药到病除 灰心丧气 势均力敌 改过自新 理所当然 川流不息 开天辟地 千奇百怪 画龙点睛 及时行乐 言简意赅
  七上八下 手到擒来 刻骨铭心 物尽其用 全力以赴 唉声叹气 络绎不绝 三阳开泰 百家争鸣 能说会道 别具一格 正大光明
  八仙过海 神机妙算 专心致志 迎刃而解 包罗万象 人尽其才 悲痛欲绝 无奇不有 白手起家 女娲补天 活泼可爱 百花齐放
  精卫填海 清澈见底 学以致用 回心转意 融会贯通 竭尽全力 杯弓蛇影 说一不二 万里无云 水滴石穿 碧空如洗 对牛弹琴
  狂风暴雨 下笔成章 省吃俭用 撕心裂肺 承前启后 争分夺秒 虎头蛇尾 百折不挠 六神无主 初出茅庐 团结一致 逢凶化吉
  姹紫嫣红 凤毛麟角 实事求是 富丽堂皇 井底之蛙 名扬四海 亡羊补牢 心不在焉 座无虚席 柳暗花明 纸上谈兵 一帆风顺
  门庭若市 转瞬即逝 鬼斧神工 天长地久 车水马龙 记忆犹新 寿比南山 坚定不移 别出心裁 明察秋毫 无精打采 左顾右盼
  恭喜发财 色彩斑斓 福如东海 绿树成荫 才高八斗 凿壁偷光 志同道合 一丝不苟 青出于蓝 先见之明 脱胎换骨 妙手回春
  怒发冲冠 万紫千红 宾至如归 琳琅满目 顺理成章 悬梁刺股 太平盛世 宝刀不老 脚踏实地 变化多端 自相矛盾 情同手足
  起死回生 入木三分 料事如神 日积月累 勇往直前 声名远扬 开源节流 满不在乎 铁杵磨针 朝气蓬勃 提纲挈领 学无止境
  丰衣足食 显而易见 白驹过隙 相敬如宾 前功尽弃 名正言顺 闻鸡起舞 乐不可支 知恩图报 九牛一毛 精打细算 博学多才
  画蛇添足 后会有期 倾盆大雨 相安无事 各显神通 晴空万里 雄伟壮观 忍俊不禁 急中生智 一针见血 鸡飞蛋打 同舟共济
  掩耳盗铃 争先恐后 鸟语花香 繁荣昌盛 安居乐业 知错就改 波澜壮阔
]],
  en = [[
  book read page word line text note list card mark desk lamp room door wall
  roof home yard farm barn goat lamb duck frog fish bird wolf bear deer lion
  hare mole crab seal swan crow dove hawk moth wasp tree leaf root seed bush
  rose lily moss fern corn rice bean pear plum lime kiwi cake milk soup salt
  meal food dish bowl fork rain snow wind hail mist moon star rock sand soil
  clay lake pond pool wave tide reef cave hill peak vale road path lane gate
  town city port ship boat raft sail mast blue gold pink gray grey navy teal
  jade ruby iron zinc lead silk wool lace coat cape gown robe vest sock shoe
  boot belt ring band hand head face nose lips chin neck foot knee hair skin
  bone lung jump skip walk swim ride sing play draw knit cook bake wash fold
  pack lift push pull kick toss spin turn roll fall rise grow stop move rest
  wake good kind calm bold fair wise warm cool soft hard fast slow tall tiny
  huge wide long deep high rich safe neat tidy busy keen glad time year week
  hour dawn dusk noon game team goal race gift doll kite ball drum bell horn
  harp song tune poem tale myth joke idea plan open shut fill pour stir chop
  melt boil burn glow beam coal wood twig stem bark king duke lord lady hero
  maid monk chef poet seer clan folk aunt baby twin mate host east west left
  near here over echo hush buzz purr roar howl hiss sign flag post mail send
  call talk tell hear look find seek hunt hide show math even half pair trio
  four five nine zero mint herb sage dill date bran malt heat cold damp jazz
]],
}

local module = {}

--- The table of a language: each word's characters, with commas between them.
function module.rows(language)
  local rows, id = columns "Id Data1", 0
  for word in WORDS[language]:gmatch("%S+") do
    local characters = {}
    for _, code in utf8.codes(word) do characters[#characters + 1] = utf8.char(code) end
    id = id + 1
    rows:add(id, string.upper(table.concat(characters, ",")))
  end
  return rows
end

return module
