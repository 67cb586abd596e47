#pragma once

#include "widgets/tickers/ticker.h"

class Text;

/// One line of a marquee. Its pivot is its left edge.
class HorizontalLoopItem : public HotFixBaseInheritMono {
 public:
  /// Stops it and puts it at the start.
  void Init();
  void Move();

  bool isMove = false;
  Ref<Text> text;
  /// On the canvas.
  Vec2 startPos{0}, endPos{0};
  float speed = 0, space = 0;
  /// Called once there is room behind it for the next line.
  Callback<> action;

 private:
  void OnDisable() override { isMove = false; }
  Routine Run();

  Routine run;

  REFLECTED(HorizontalLoopItem)
};

/// A marquee of prizes and purchases, in which each line launches the next.
class LoopHorizontalTool : public Ticker {
 public:
  /// Forgets every line.
  void Init();
  /// Starts the stream, a second from now.
  void Open();
  void ItemInit(const Ref<HorizontalLoopItem>& line);
  /// Launches a line.
  void Play();
  /// An idle line, or a new one.
  Ref<HorizontalLoopItem> GetItem();
  std::string GetRandomTextInfo() const;

 private:
  std::vector<std::string> rwdTexts = {"5000阅读币", "高效时间管理课", "随机畅销书籍", "官方周边", "现金红包"};
  std::vector<std::string> vipTexts = {"永久版会员", "标准版会员", "基础版会员"};
  Ref<SceneObject> content;
  Ref<HorizontalLoopItem> item;
  Ref<SceneObject> startPosItem, endPosItem;
  float itemSpeed = 200, itemSpace = 60;

  std::vector<Ref<HorizontalLoopItem>> items;
  Routine opening;

  REFLECTED(LoopHorizontalTool)
};
