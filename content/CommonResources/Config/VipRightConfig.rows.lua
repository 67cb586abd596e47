-- What a membership brings, in the order of the privilege page. "IconLRA" names a picture of "PrivilegeSprite".
local rights = columns "Id Title Desc IconLRA"
rights:add(1, "会员头像框", "头像带上会员标识，排行榜上一眼认出你", "frame")
rights:add(2, "永久会员送阅读币", "开通永久会员，立得5000阅读币", "coins")
rights:add(3, "会员书架", "书库“会员”栏的图书，会员优先推荐", "shelf")
rights:add(4, "精品图书", "用阅读币兑换精品图书，买下就一直能读", "boutique")
rights:add(5, "有效期顺延", "到期前再次购买，有效期接着往后算", "extend")
rights:add(6, "训练报告", "每天的训练报告和能力曲线，随时回看", "report")
rights:add(7, "每日计划", "按你的测评结果安排每天的训练", "plan")
rights:add(8, "音频课程", "会员专享的速读方法课", "lessons")
rights:add(9, "专属客服", "有疑问，客服优先为你解答", "service")
rights:add(10, "支持我们", "你的支持让我们把它做得更好", "support")
return rights
