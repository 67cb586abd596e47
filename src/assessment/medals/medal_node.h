#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class MedalItem;
class PanelScrollRectCenter;
class ScrollView;
class Text;
class Toggle;

/// A page of the wall: the medals of one family, and for training medals of one ability at a time.
class MedalDetailItemList : public HotFixBaseInheritMono {
 public:
  /// Shows the kept list, or asks for it.
  void RequestGetInfo();

 private:
  void OnCreate() override;
  void ChooseAbility(protocol::GameTypeAbility ability, const Ref<Toggle>& tab);
  void InitData(const protocol::MedalData& list);
  void ShowOnly(const Ref<SceneObject>& state);

  protocol::MedalType medalType = protocol::MEDAL_TRAIN;
  protocol::GameTypeAbility gameTypeAbility = protocol::READ_NORMAL;
  Ref<MedalItem> medalItemPfb;
  Ref<SceneObject> medalItemPar, loading, empty, failed;
  Ref<ScrollView> scroll;
  Ref<Text> finishNum;

  REFLECTED(MedalDetailItemList)
};

/// The medal wall: a page for each family.
class MedalNode : public Node {
 public:
  /// On the page of that index.
  static void OpenNode(int center);
  void Open() override;

 private:
  void ShowPage(int index);
  void ShowChange();

  Ref<PanelScrollRectCenter> panelView;
  std::vector<Ref<MedalDetailItemList>> pages;
  std::vector<Ref<Toggle>> tips;

  REFLECTED(MedalNode)
};
