#pragma once

#include "widgets/tickers/ticker.h"

class CanvasGroup;
class CommonAnimationNew;
class Text;

/// One line of a vertical ticker. It is in use until its animation has faded it out.
class LoopVerticalItem : public HotFixBaseInheritMono {
 public:
  /// Stops it and hides it.
  void Init();
  /// Shows it afresh.
  void Open();
  void PlayAnim();
  /// Slides it between two local positions.
  void PlayMove(Vec2 startPos, Vec2 endPos);

  bool isAnim = false, isMove = false;
  Ref<Text> text;

 private:
  void Reset();
  Routine Slide(Vec2 startPos, Vec2 endPos);

  Ref<CommonAnimationNew> anim;
  Ref<CanvasGroup> canvasGroup;
  Routine slide;

  REFLECTED(LoopVerticalItem)
};

/// A rising stream of achievements and unlocked levels, which runs whenever it is shown.
class LoopVerticalTool : public Ticker {
 public:
  /// Starts again with no lines.
  void Init();
  void Play();
  /// Pushes the lines up by `space`, and brings in a new one from that far below.
  void CreateItem(float space);
  std::string GetRandomTextInfo() const;

 private:
  void OnEnable() override { Init(); }
  Routine Cycle();

  std::vector<std::string> advancedLevel = {"I", "II", "III", "IV", "V", "VI", "VII"};
  std::vector<std::string> advanced = {
      "按图索骥", "聚精会神", "足智多谋", "历历在目", "出类拔萃", "风驰电挚", "闻风而动", "披沙沥金",
      "去伪存真", "炉火纯青", "眼疾手快", "超强眼力", "一览无余", "炯炯有神", "多谋善思", "准确无误",
      "速辨能手", "明察秋毫", "洞若观火", "妙算神谋", "目不转睛", "举一反三", "火眼金睛", "目光如镜",
      "独具慧眼", "顺藤摸瓜", "驾轻就熟", "游刃有余", "出神入化", "博闻强记", "闻一知十", "运筹帷幄",
      "慎思明辨", "博闻强识", "轻而易举", "一气呵成", "心无旁骛", "静心笃志", "心无二用", "背碑覆局",
      "卓荦强识", "安世默识", "熟能生巧", "星象专家", "轻车熟路", "因小见大", "可见一斑", "一叶知秋",
      "心细如发", "全神贯注", "止于至善", "思维缜密", "专心致志", "心手相应", "挥洒自如", "得心应手"};
  std::vector<std::string> levels = {"中级", "高级", "专家", "特级", "精英", "大师"};
  Ref<SceneObject> textsContent;
  /// It must not be inside `textsContent`.
  Ref<LoopVerticalItem> item;

  std::vector<Ref<LoopVerticalItem>> items;
  Routine cycle;

  REFLECTED(LoopVerticalTool)
};
