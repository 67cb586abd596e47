-- The courses of the courses tab, written once: their rows, their texts, their covers and the price of the paid one.
-- A lesson's paper is its narration; "@" starts a new paragraph.
local AUDIO, VIDEO = 1, 2
-- Seconds of quiet after each slide of a video lesson.
local SLIDE_PAUSE = 0.8
-- Each course's page shows two pictures: what its lessons teach, and how it is learnt.
local INTRO_PICTURES = 2

local courses = {
  {
    id = 5000010, type = AUDIO, colour = "E3F4E8", deep = "3CB560", picture = "emoji:eyes",
    title = "眼睛是怎样读书的", intro = "看清眼睛的跳跃与停顿，读得又快又稳",
    lessons = {
      {"眼睛会跳着走", "读书时眼睛不是平滑地滑过去",
       "你有没有想过，读书的时候，眼睛是怎么动的？@很多人以为眼睛像小火车一样，沿着一行字平平地开过去。其实不是。眼睛是一跳一跳地走的：跳一下，停一下，再跳一下。@停下来的那一小会儿，才是真正在看字的时候。跳的时候，我们几乎什么也看不见。@所以，想读得快，不是让眼睛跑得更快，而是让每一次停下来，看到更多的字。", {"跳一下停一下", "停下才看字", "每次多看几个"}},
      {"一眼看几个字", "把视线放宽，一眼装下一个词",
       "刚学认字的时候，我们一次只看一个字。@慢慢地，我们能一眼看出一个词，比如“图书馆”，不用一个字一个字地拼。@试一试：看着一行字的中间，不要移动眼睛，你能同时看清左右两边的几个字吗？这就是你的视野。@每天练一练，视野会越来越宽，一眼就能装下一个短句。", {"一次一个字", "一眼一个词", "每天练视野"}},
      {"少回头，多向前", "回看越少，读得越顺",
       "读书时，眼睛常常会偷偷跳回去，再看一遍刚才的字。这叫回视。@有时候回视是因为没读懂，有时候只是因为不放心。@不放心的回视会打断思路，让读书变慢。@下次读书时，试着告诉自己：先往前读，读完这一段再说。你会发现，很多地方往后读就明白了。", {"什么是回视", "回视打断思路", "先往前读"}},
      {"用手指带路", "一支笔或一根手指，帮眼睛找到节奏",
       "如果眼睛总是乱跳，可以请一个小帮手：你的手指，或者一支笔。@把笔尖放在字的下面，匀匀地往前移，眼睛跟着笔尖走。@开始时慢一点，等眼睛习惯了，再慢慢加快。@用不了几天，你就能找到自己的阅读节奏，不再东张西望。", {"请个小帮手", "眼睛跟着笔", "找到节奏"}},
      {"让眼睛休息", "读一会儿，看看远方",
       "眼睛也会累。累了的眼睛，看字会模糊，读得也慢。@每读二十分钟，就抬起头，看看二十步以外的地方，比如窗外的树，数二十下。@坐的时候，书和眼睛隔开一尺远，灯光要亮，不要躺着看书。@照顾好眼睛，它才能陪你读更多的好书。", {"眼睛会累", "看看远方", "坐姿和灯光"}},
    },
  },
  {
    id = 5000020, type = AUDIO, colour = "E6F0FB", deep = "2F7FD0", picture = "emoji:speaking-head",
    title = "别在心里念出声", intro = "认识默读的小声音，让理解跟上眼睛",
    lessons = {
      {"心里的小声音", "默读时，心里有人在念",
       "安静地读书时，你的心里是不是有一个小声音，在一个字一个字地念？@这个小声音叫默念。几乎每个人都有。@它帮助我们刚开始学读书，可是它有一个缺点：念出来的速度，比眼睛看的速度慢得多。@这节课，我们先来认识它。读下一页时，留心听一听，你心里的小声音在念什么。", {"认识默念", "默念比看慢", "留心听一听"}},
      {"为什么默念会变慢", "说话有多快，默念就有多快",
       "我们说话，一分钟大约说两百多个字。@如果心里每个字都要念一遍，读书的速度就被说话的速度拴住了。@可是眼睛和大脑其实能更快地认出字词的意思，不一定要先变成声音。@所以，想读得更快，就要让理解跟着眼睛走，而不是跟着嘴巴走。", {"说话的速度", "被声音拴住", "理解跟着眼睛"}},
      {"按词来读", "把一组字当作一个整体",
       "减少默念的第一步，是按词、按短句来读。@比如“小明在操场上踢足球”，不用念十个字，可以看成“小明”“在操场上”“踢足球”三块。@每一块一眼看过去，心里只留下它的意思。@练习的时候，可以用笔轻轻把一句话分成几块，再一块一块地看。", {"一块一块读", "只留意思", "用笔分块"}},
      {"让速度带着你", "稍快一点，小声音就跟不上了",
       "还有一个好办法：让读书的速度稍稍快过默念。@用手指或者训练里的节拍带着眼睛往前走，比平时快一点点。@小声音一开始会着急，跟不上，慢慢地它就会变轻。@别担心会读不懂。只要快一点点，大脑很快就能适应。", {"稍快一点", "小声音变轻", "大脑会适应"}},
      {"什么时候可以慢下来", "快和慢，都是本领",
       "读得快，不等于任何时候都要快。@读诗歌、背课文、学新的难懂的知识时，慢下来，甚至念出声，都是好办法。@读故事书、查资料、复习熟悉的内容时，就可以快起来。@会快也会慢，知道什么时候快、什么时候慢，才是真正会读书的人。", {"慢读的时候", "快读的时候", "会快也会慢"}},
    },
  },
  {
    id = 5000040, type = AUDIO, colour = "FFF0C4", deep = "C98A00", picture = "emoji:compass", price = 19.9, listPrice = 39,
    title = "读一章之前先预习", intro = "先看地图再出发，一章书读得明明白白",
    buy = "一、购买后，本课程的全部课时可以永久收听，换手机登录同一账号也能继续学。\n二、课程是虚拟内容，购买成功后不支持退款，请在购买前先试听免费课程。\n三、价格以购买时页面显示的为准；支付在测试环境中完成，不会真实扣款。\n四、未满十八岁的同学，请在家长的同意和陪同下购买。\n五、如有疑问，请在“我的”里的帮助与反馈中联系我们。",
    lessons = {
      {"先看地图再出发", "预习就像出门前看地图",
       "去一个没去过的地方，我们会先看看地图，知道要经过哪里，终点在哪里。@读一章书也一样。花一两分钟预习，就像先看一眼地图。@预习的时候不用细读，只要知道这一章大概讲什么，分成几部分。@有了地图，读的时候就不容易迷路，读得也更快。", {"预习像看地图", "不用细读", "不容易迷路"}},
      {"看标题和小标题", "标题告诉你这一章的骨架",
       "预习的第一步，是看标题。@章节的标题告诉你这一章的主题，小标题告诉你它分成了哪几块。@把小标题连起来读一遍，你就看到了这一章的骨架。@试着猜一猜：每一块会讲什么？带着猜想去读，会读得更专心。", {"先看标题", "连起小标题", "猜一猜"}},
      {"看开头和结尾", "第一段和最后一段最重要",
       "很多文章，第一段会告诉你要讲什么，最后一段会告诉你讲了什么。@预习时，先读第一段，再读最后一段。@中间的部分，只看每一段的第一句话。@这样用不了两分钟，你就知道了这一章的大意。", {"读第一段", "读最后一段", "两分钟大意"}},
      {"带着问题读", "提出三个问题，再去找答案",
       "预习完，给自己提三个问题。比如：主人公遇到了什么麻烦？这件事为什么会发生？最后怎么样了？@然后带着问题去读。@你会发现，眼睛会自动去找答案，不相干的地方可以读得快一些，重要的地方自然会慢下来。@读完后，看看三个问题都找到答案了吗？", {"提三个问题", "眼睛找答案", "对照答案"}},
      {"读完说一说", "用自己的话讲给别人听",
       "读完一章，合上书，用自己的话说一说这一章讲了什么。@可以讲给爸爸妈妈听，也可以讲给自己听。@说不清楚的地方，就是还没读懂的地方，翻回去再看一看。@预习、阅读、复述，三步走下来，一章书就真正变成你的了。", {"合上书说一说", "找出没读懂的", "三步走完"}},
    },
  },
  {
    id = 5000050, type = VIDEO, colour = "FBE1D8", deep = "E0684B", picture = "emoji:people-hugging",
    title = "家长课：陪孩子练快读", intro = "每天十分钟，和孩子一起读得更快更好",
    lessons = {
      {"先陪，再教", "陪伴比督促更有用",
       "孩子练快速阅读，最需要的不是督促，而是陪伴。@每天找一个固定的时间，比如晚饭后十分钟，和孩子一起打开训练。@您不用当老师，只要坐在旁边，看着孩子练，在他完成时说一句：今天又进步了。@坚持下去，练习就会变成孩子喜欢的事。", {"固定的时间", "坐在旁边", "一句鼓励"}},
      {"多夸具体的进步", "说出孩子哪里做得好",
       "夸孩子的时候，越具体越好。@与其说“你真棒”，不如说“今天你读完一页只用了两分钟，比昨天快了”。@具体的夸奖让孩子知道自己哪里做对了，下次会更愿意做。@训练报告里的数字，就是最好的夸奖材料。", {"越具体越好", "说出哪里好", "用报告夸"}},
      {"选对的书", "难度合适，才读得下去",
       "给孩子选书，难度要合适：一页里不认识的字不超过五个。@太难的书会让孩子读得很慢，也很容易放弃。@可以让孩子自己在书库里挑一本感兴趣的书，喜欢的书读起来最快。@读完一本，再慢慢换更难一点的书。", {"难度合适", "自己挑书", "慢慢加难"}},
      {"一起读，一起聊", "读完聊一聊，理解更深",
       "孩子读完一个故事，和他聊一聊：你最喜欢谁？如果是你，你会怎么做？@不要考试一样地提问，而是像朋友一样聊天。@聊天能帮助孩子整理读到的内容，也能让您知道他读懂了多少。@快读不是只求快，读懂才是目的。", {"聊一聊故事", "像朋友聊天", "读懂才是目的"}},
      {"保护眼睛和兴趣", "休息好，才能走得远",
       "练习的时间不要太长，每次十到十五分钟就够了。@练完让孩子看看远处，活动一下。@如果孩子某天不想练，不要勉强，可以换成一起读一本书。@保护好孩子的眼睛和兴趣，快速阅读才能一直练下去。", {"每次十几分钟", "看看远处", "不想练时"}},
    },
  },
}

-- Text ids are made here, so that every row and card can name its texts.
local texts = columns "Id ChineseSimplified English"
local function text(chinese)
  local id = string.format("3106%07d", #texts + 1)
  texts:add(id, chinese, chinese)
  return id
end

local shows = columns "CourseId CourseType Scene Buy CourseTitleLanguage CourseSentenceIntroLanguage IntroCount CoverBackGroundColor"
local lessons = columns "VideoId CourseId Title Describe Paper Time Video"
-- A key point of a lesson comes where one of its paragraphs begins, from the second on.
local points = columns "VideoId PointTime PointLanguage"
for _, course in ipairs(courses) do
  course.titleId, course.introId = text(course.title), text(course.intro)
  shows:add(course.id, course.type, 0, course.buy and text(course.buy) or "", course.titleId, course.introId, INTRO_PICTURES,
            course.colour)
  for number, lesson in ipairs(course.lessons) do
    lesson.id = course.id % 1000000 // 10 * 100 + number
    lesson.course, lesson.title, lesson.describe, lesson.paper = course.id, lesson[1], lesson[2], lesson[3]
    -- A lesson lasts as long as its recording, to the second that its last word ends in. An audio lesson is its
    -- narration; a video lesson is a slide a paragraph, each read aloud and followed by a pause.
    if course.type == AUDIO then
      lesson.narration = lesson.paper:gsub("@", "\n")
      lesson.seconds = math.ceil(spoken_length(lesson.narration))
      lesson.recording = string.format("Course%d/Class/Audio%d.mp3", course.id, lesson.id)
    else
      lesson.slides = {title = course.title, light = "#" .. course.colour, deep = "#" .. course.deep, pause = SLIDE_PAUSE, slides = {}}
      local seconds = 0
      for paragraph in lesson.paper:gmatch("[^@]+") do
        local slides = lesson.slides.slides
        slides[#slides + 1] = {heading = #slides == 0 and lesson.title or lesson[4][#slides], text = paragraph}
        seconds = seconds + spoken_length(paragraph) + SLIDE_PAUSE
      end
      lesson.seconds = math.ceil(seconds)
      lesson.recording = string.format("Course%d/Class/Video%d.mp4", course.id, lesson.id)
    end
    -- Where the object store serves the recording: below media/Course/.
    lessons:add(lesson.id, course.id, text(lesson.title), text(lesson.describe), text(lesson.paper), lesson.seconds,
                "media/Course/" .. lesson.recording)
    local times, names, paragraph = {}, {}, 0
    for start in lesson.paper:gmatch("()@") do
      paragraph = paragraph + 1
      local name = lesson[4] and lesson[4][paragraph]
      if name then
        times[#times + 1] = math.floor(utf8.len(lesson.paper:sub(1, start)) / utf8.len(lesson.paper) * lesson.seconds)
        names[#names + 1] = text(name)
      end
    end
    points:add(lesson.id, times, names)
  end
end

return {courses = courses, texts = texts, shows = shows, lessons = lessons, points = points, AUDIO = AUDIO, VIDEO = VIDEO}
