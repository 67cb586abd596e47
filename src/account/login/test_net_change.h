#pragma once

#include <map>
#include <vector>

#include "engine/scene/component.h"
#include "net/net_work_config_utils.h"

class Text;

/// The login screen's server switch, shown on the test channel only. Its template is UIResources/TestNetChange.
class TestNetChange : public Component {
 public:
  /// Call whenever the login screen opens.
  void Open();
  /// Every later request goes to `testNet`.
  void ChangeNet(const Ref<SceneObject>& btn, TestNetEnum testNet);

 private:
  void ToggleList();
  void CreateButtons();
  Routine HorseRaceLampAnim();

  std::vector<TestNetEnum> nets;
  Ref<Text> curNetText;
  Ref<SceneObject> btnChange, changePanel, changeContent, changeItem;

  std::map<TestNetEnum, Ref<SceneObject>> items;
  Ref<SceneObject> curSelectBtn;
  Routine horseRaceLamp;

  REFLECTED(TestNetChange)
};
