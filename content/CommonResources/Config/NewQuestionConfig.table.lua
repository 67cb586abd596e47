-- The plan questionnaire: a passage and its questions, then attention, then habits. Children read an easier passage.
local iconForm, textForm, letteredForm = 0, 1, 2

local forChildren = {
  text = "　　松鼠是森林里最忙的收藏家。每到秋天，它就把橡果一颗一颗埋进土里，留着冬天吃。一只松鼠一个秋天能埋下几千颗橡果，可它并不把它们放在一起，而是分散藏在许多地方。这样，就算有一处被别的动物发现了，也不会全部丢掉。\n"
    .. "　　冬天，松鼠靠记忆和灵敏的鼻子把橡果找回来。不过，总有一些被它忘记。到了春天，这些橡果悄悄发芽，长成了小橡树。原来，健忘的松鼠还是一位了不起的种树人呢。",
  questions = {
    {"松鼠为什么把橡果分散藏起来？", "一个洞装不下;不怕一次全丢掉;想让橡果发芽", 1},
    {"冬天，松鼠靠什么找回橡果？", "记忆和鼻子;同伴的帮助;地上的记号", 0},
    {"为什么说松鼠是“种树人”？", "它给小树浇水;它赶走了害虫;忘掉的橡果长成了树", 2},
  },
}

local forOthers = {
  text = "　　我们总以为，读书时目光是沿着一行字平稳滑过去的。其实，眼睛在不停地跳跃：停一下，跳一段，再停一下。只有停住的那四分之一秒里，我们才真正看清文字；跳跃的瞬间，几乎什么也看不见。\n"
    .. "　　熟练的读者并不是眼睛动得更快，而是每次停顿能认出更多的字，也更少回头重读。不过，速度不能脱离理解。遇到陌生的内容，放慢脚步才是聪明的做法。会读书的人，懂得根据目的随时调整速度。",
  questions = {
    {"我们在什么时候真正看清文字？", "目光跳跃时;目光停顿时;眨眼之后", 1},
    {"熟练的读者有什么不同？", "每次停顿认出更多字;眼睛动得更快;从不停顿", 0},
    {"作者最赞成哪种读法？", "越快越好;逐字细读;按目的调整速度", 2},
  },
}

local attention = {
  {"下面有几个“己”字？", "已 己 巳 已 己 已 巳\n巳 已 己 巳 已 己 已", "3个;4个;5个", 1},
  {"哪一行和其他两行不一样？", "① 3869 5247\n② 3869 5247\n③ 3896 5247", "第①行;第②行;第③行", 2},
}

local habits = {
  {"读书时，你会小声念出来吗？", "emoji:speaking-head", "经常会;偶尔会;几乎不会", 2},
  {"你会回头重读刚读过的句子吗？", "emoji:eyes", "经常会;偶尔会;几乎不会", 2},
  {"你能专心读书多久？", "emoji:hourglass-not-done", "不到10分钟;10到30分钟;30分钟以上", 2},
}

local rows = columns "age index questionType indexLanguage questionLangage icon answerLangage optionLangage correctAnswer wordNumber"
local underTwelve = 2
for age = 0, 4 do
  local passage = age == underTwelve and forChildren or forOthers
  local size = #passage.questions + 1
  local length = utf8.len((passage.text:gsub("　", ""):gsub("\n", "")))
  rows:add(age, {1, 1, size}, textForm, "阅读速度", "用平时的速度读完这段话", "", "我读完了", passage.text, 0, length)
  for place, q in ipairs(passage.questions) do
    rows:add(age, {1, place + 1, size}, letteredForm, "阅读理解", q[1], "", "", q[2], q[3], 0)
  end
  for place, q in ipairs(attention) do
    rows:add(age, {2, place, #attention}, textForm, "专注力", q[1], "", q[3], q[2], q[4], 0)
  end
  for place, q in ipairs(habits) do
    rows:add(age, {3, place, #habits}, iconForm, "阅读习惯", q[1], q[2], q[3], "", q[4], 0)
  end
end
return rows
