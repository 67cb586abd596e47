#pragma once

#include "core/screens/node.h"

class Text;

/// One entry of a tool list: a tap opens the tool's detail screen, or the reading self-test for id 4.
class ToolItem : public HotFixBaseInheritMono {
 public:
  static constexpr int kSelfTest = 4;

  void Down();

 private:
  void OnEnable() override;
  void OnDisable() override;

  Ref<SceneObject> Tool;
  int Toolid = 0;

  REFLECTED(ToolItem)
};

/// Asks whether the breathing drill should open the day's tasks. Either answer sets the server's switch and marks the
/// question as answered.
class ToolTaskPopupNode : public Node {
 public:
  /// Takes the drill into the task, and opens it.
  void Down();
  void StartWithout();

  /// Opens the day's first task.
  Callback<> proceed;

 private:
  void OnCreate() override;

  Ref<SceneObject> TaskTool, StartTask;
  Ref<Text> text, toTask, Tool;

  REFLECTED(ToolTaskPopupNode)
};
