-- The two symbol sets, with look-alikes next to each other: a round draws neighbours of these lists as its pairs.
return {
  zh = {
    "己", "已", "巳", "土", "士", "未", "末", "日", "曰", "人", "入", "八", "大", "太", "犬",
    "天", "夫", "千", "干", "于", "木", "本", "王", "玉", "贝", "见", "刀", "力",
  },
  en = {
    "b", "d", "p", "q", "n", "u", "m", "h", "E", "F", "O", "Q", "C", "G", "i", "j", "l",
    "v", "y", "M", "W", "N", "Z", "c", "o",
  },
}
