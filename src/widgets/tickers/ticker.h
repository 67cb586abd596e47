#pragma once

#include "util/hot_fix.h"

/// What the two tickers share: lines about a made-up user with a masked nickname.
class Ticker : public HotFixBaseInheritMono {
 protected:
  /// The share of lines that are of a ticker's first kind.
  static constexpr float kFirstKindShare = 0.7f;

  std::string RandomNickname() const;

 private:
  std::vector<std::string> nameTexts = {"小", "大", "阿", "王", "李", "张", "刘", "陈", "杨", "星", "月",
                                        "云", "风", "书", "乐", "爱", "天", "晓", "子", "a",  "b",  "c",
                                        "d",  "e",  "f",  "g",  "h",  "i",  "j",  "k",  "l",  "m",  "n",
                                        "o",  "p",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9"};
  std::vector<std::string> nameTexts2 = {"儿", "宝", "妈", "爸", "轩", "涵", "然", "雨", "阳", "光", "果",
                                         "鱼", "猫", "糖", "心", "悦", "安", "p",  "q",  "r",  "s",  "t",
                                         "u",  "v",  "w",  "x",  "y",  "z",  "0",  "1",  "2",  "3",  "4",
                                         "5",  "6",  "7",  "8",  "9",  "\\", ",",  "。"};

  REFLECTED(Ticker)
};
