#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Text;

/// One step of the strip: a task that is finished, current or pending, or the report at the end.
class TrainProgressItem : public HotFixBaseInheritMono {
 public:
  enum class State { Pending, Current, JustFinished, Finished, Result };

  /// An empty label takes no room.
  void Init(State state, int number, const std::string& label);

 private:
  Routine FromCurrentToFinishedAnimationEnumerator();
  void ShowMark(State state);

  Ref<SceneObject> finishObj, currentObj, noFinishObj, circleObj, resultObj;
  std::vector<Ref<Text>> numberTexts;
  Ref<Text> typeName;
  /// The label's colour while pending, and otherwise.
  Color color1, color2;

  REFLECTED(TrainProgressItem)
};

/// The strip of today's tasks: `<Include template="UIResources/Training/TrainProgressGroup" id="…"/>`.
class TrainProgressGroup : public HotFixBaseInheritMono {
 public:
  /// With `games`, the reply's `gameIdList`, the steps are labelled and the report follows them.
  void InitProgress(const protocol::TodayTask& todayTask, bool isSettle = false,
                    const std::optional<std::vector<int>>& games = {});

 private:
  Ref<TrainProgressItem> AddItem();

  /// Whether the task finished last is seen to be ticked off.
  bool playAnimation = false;
  Ref<SceneObject> container, placeholderPrefab;
  Ref<TrainProgressItem> itemPrefab;

  REFLECTED(TrainProgressGroup)
};

/// Raises the line of the `BrokenLineImage` on its object from the baseline.
class ProgressItemAnim : public HotFixBaseInheritMono {
 public:
  Routine Play();

 private:
  /// The share of the way that each frame adds.
  float speed = 0.01f;

  REFLECTED(ProgressItemAnim)
};
