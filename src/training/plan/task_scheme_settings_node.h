#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Graphic;
class HollowMask;
class Image;
class ScrollView;
class Text;
class Toggle;
struct TrainingMode;

/// The card of one plan mode.
class TaskSchemeSettingsNodeUnit : public HotFixBaseInheritMono {
 public:
  void Show(const TrainingMode& look);

  Ref<Toggle> toggle;
  protocol::CustomMode mode = protocol::NODE;

 private:
  Ref<Graphic> iconBackground;
  /// The picture's shadow, and the picture.
  std::vector<Ref<Image>> iconForeground;
  Ref<Text> text0, text1;

  REFLECTED(TaskSchemeSettingsNodeUnit)
};

/// The card of the custom mode, with a switch for each module. The switches work only while it is chosen.
class TaskSchemeSettingsNodeCustomUnit : public TaskSchemeSettingsNodeUnit {
 public:
  void NameModules(const std::vector<std::string>& names);
  std::vector<int> Modules() const;
  void SetModules(const std::vector<int>& modules);

 private:
  void OnCreate() override;
  void OnModuleChanged(const Ref<Toggle>& module);

  /// In the order of `CustomType`.
  std::vector<Ref<Toggle>> customToggles;
  int onCustomToggleCountMinValue = 1;

  REFLECTED(TaskSchemeSettingsNodeCustomUnit)
};

/// Lets the user choose how the day's plan is composed.
class TaskSchemeSettingsNode : public Node {
 public:
  static void OpenTrainingModeNode(const protocol::RequestUserCurrentMode_S2C& current);

  void Init() override;
  void Close(bool isActiveClose = true) override;

 private:
  void Fill(const protocol::RequestUserCurrentMode_S2C& current);
  protocol::RequestMultiModalityTask_C2S Choice() const;
  void Report();
  void On_REQUEST_USER_TASK_BREATH_TOOL_S2C_Received(const protocol::Msg_S2C& msg);
  Routine GuideEnumerator();
  Routine Explain(Ref<SceneObject> target, std::string caption);
  void OnMask0Click() { isGuideTapped = true; }

  Ref<TaskSchemeSettingsNodeUnit> normalUnitPrefab;
  Ref<TaskSchemeSettingsNodeCustomUnit> customUnit;
  Ref<SceneObject> unitsContainer, breathToolEnabledGroup, guide, tips;
  Ref<Toggle> breathToolEnabledToggle;
  Ref<ScrollView> scrollRect;
  Ref<HollowMask> mask1;
  Ref<Image> tipsHand;
  Ref<Text> tipsText;

  /// The custom one is last.
  std::vector<Ref<TaskSchemeSettingsNodeUnit>> units;
  /// What the server is known to have, and what it was last sent.
  protocol::RequestMultiModalityTask_C2S saved, sent;
  bool isGuideTapped = false;

  REFLECTED(TaskSchemeSettingsNode)
};
