#pragma once

#include "core/screens/node.h"
#include "home/help/manual_model.h"
#include "net/protocol/protocol.h"

class Button;
class Image;
class PanelScrollRectCenter;
class ScrollView;
class Tab;
class Text;
class Toggle;

/// A tab of the manual, which reports each change of its toggle.
class ManualNodeTab : public HotFixBaseInheritMono {
 public:
  Ref<Tab> tab;
  Ref<Text> text1, text2;
  Callback<bool> OnTabValueChangedAction;

 private:
  void OnEnable() override;
  void OnDisable() override;

  REFLECTED(ManualNodeTab)
};

/// A question and its answer, with perhaps a button that opens something.
class ManualNodeUnit : public HotFixBaseInheritMono {
 public:
  Ref<SceneObject> qContainer, aContainer, buttonGroup;
  Ref<Button> button;
  Ref<Text> buttonText;
  ManualNodeButtonFunction ButtonFunction = ManualNodeButtonFunction::None;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Press();

  REFLECTED(ManualNodeUnit)
};

/// The user manual: a tab for each type of question, built from "ManualNodeConfig".
class ManualNode : public Node {
 public:
  void Open() override;
  void Close(bool isActiveClose) override;
  /// The base screen's opening and closing, for a replacement of the manual's own.
  void InvokeBaseOpen() { Node::Open(); }
  void InvokeBaseClose(bool isActiveClose) { Node::Close(isActiveClose); }

 private:
  Routine Build();
  void BuildTab(const ManualTab& tab);
  void AddText(const Ref<Text>& prefab, const Ref<SceneObject>& parent, const std::string& id);
  void AddPicture(const Ref<SceneObject>& parent, const std::string& sprite);
  void ShowAbility(const protocol::Msg_S2C& message);

  Ref<ManualNodeTab> tabPrefab;
  Ref<ScrollView> scrollRectPrefab;
  Ref<ManualNodeUnit> unitPrefab;
  Ref<Text> boldTextPrefab, normalTextPrefab;
  Ref<Image> imagePrefab;
  Ref<Button> contactServer;
  Ref<SceneObject> tabsContainer, scrollRectsContainer;
  bool _isActive = false;

  REFLECTED(ManualNode)
};

/// The pages on the science behind the training, one centred at a time.
class BgScienceNode : public Node {
 public:
  void Open() override;

 private:
  void Centre(const Ref<SceneObject>& page);
  void Next();
  void Back();

  Ref<PanelScrollRectCenter> panelView;
  std::vector<Ref<Toggle>> tips;
  std::vector<Ref<Button>> m_btn_Nexts;
  Ref<Button> m_btn_Back;

  REFLECTED(BgScienceNode)
};
