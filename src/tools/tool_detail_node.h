#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"
#include "tools/tool.h"

class CanvasGroup;
class Image;
class LayoutElement;
class Text;
class Toggle;

namespace Games {
class Tool1Item;
class Tool2Panle;
class Tool3Panle;
class Tool5Panle;
class Tool6Panl;
}  // namespace Games

/// The screen before a tool runs: its name, colour, pictures and texts, and below them the tool's own settings. For
/// the breathing tool it also keeps the chosen mode and the switch that puts the drill into the daily plan in step
/// with the server. A reduced form serves the plan's breathing task.
class ToolDetailNode : public Node {
 public:
  void Open() override;

  /// Builds the rings tool's panel, once the server's settings for it have come.
  void InitTool3();
  /// The start button.
  void Down();
  void RequestUserBreathChoiceS2C(const protocol::Msg_S2C& msg);
  void OnBreathToolEnabledToggleValueChanged(bool isOn);
  void On_REQUEST_USER_TASK_BREATH_TOOL_S2C_Received(const protocol::Msg_S2C& msg);
  Routine TrainGameGuideEnumerator(Ref<SceneObject> target);

  /// The panels of tools 5 and 6, while this screen shows one.
  Ref<Games::Tool5Panle> FlashPanel() const { return prefab5Copy; }
  Ref<Games::Tool6Panl> FixationPanel() const { return prefab6Copy; }

  std::vector<Ref<Games::Tool1Item>> tool1Items;
  /// The chosen breathing mode, from 1.
  int modelid = 1;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void FillTop();
  void BuildPanel(const Json& modes);

  std::optional<Games::ToolConfig> toolConfig;
  Ref<Image> TopBg;
  Ref<Text> ToolName;
  Ref<Image> ToolDisPlaySprite;
  Ref<Text> ToolDescription, ToolModeText;
  Ref<SceneObject> Start;
  std::vector<Ref<SceneObject>> gameObjects;
  Ref<SceneObject> Task;
  Ref<Text> toolName;
  /// The server says that the user never set the switch.
  bool isFirst = false;
  Ref<SceneObject> breathToolGroup;
  Ref<Toggle> breathToolEnabledToggle;
  Ref<SceneObject> root;
  Ref<Image> BGicon, Tool3BGicon;
  Ref<SceneObject> tip;
  Ref<SceneObject> Grid, TaskGrid;
  Ref<Games::Tool1Item> Prefab;
  Ref<Games::Tool2Panle> Prefab2;
  Ref<Games::Tool3Panle> Prefab3;
  Ref<Games::Tool5Panle> Prefab5;
  Ref<Games::Tool6Panl> Prefab6;
  Ref<Games::Tool5Panle> prefab5Copy;
  Ref<Games::Tool6Panl> prefab6Copy;
  int toolId = 0;

  REFLECTED(ToolDetailNode)
};
