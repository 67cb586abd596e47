#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class CommonAnimationNew;
class PanelScrollRectCenter;
class Text;

/// Invites the user to a group activity, which is held in a messenger mini program.
class GroupActivitiesNode : public Node {
 private:
  void JoinIn();

  Ref<SceneObject> joinIn;

  REFLECTED(GroupActivitiesNode)
};

/// The public-benefit programme: a few panels with their links, and a like whose count the server keeps. The user's
/// change of mind is sent once, when the page closes.
class BenefitNode : public Node {
 public:
  void Init() override;
  void RequestData() override;
  void Close(bool isActiveClose = true) override;

 private:
  void OnLikeRecord(const protocol::Msg_S2C& reply);
  void ToggleLike();
  void ShowLike();
  void OnPanelChanged(const Ref<SceneObject>& panel);

  Ref<SceneObject> btnDian;
  std::vector<Ref<SceneObject>> btnGos;
  std::vector<std::string> urls;
  Ref<CommonAnimationNew> ca;
  Ref<SceneObject> addGo;
  Ref<Text> addNum;
  Ref<PanelScrollRectCenter> panelView;
  Ref<SceneObject> tips;
  bool isAdd = false, initAdd = false;
  int initNum = 0;

  REFLECTED(BenefitNode)
};
