#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Graphic;
class Image;
class MedalItem;
class PanelScrollRectCenter;
class Text;

/// The picture that is shared for a medal. It is on screen only for the frame in which it is captured.
class SharePanel : public HotFixBaseInheritMono {
 public:
  void Share(const protocol::MedalList& medal, protocol::MedalType medalType);

 private:
  Ref<Image> headImg;
  Ref<Text> nickName;
  Ref<MedalItem> medalItem;

  REFLECTED(SharePanel)
};

/// Medals side by side in a pager, with a dot for each and a button that shares the one in the middle.
class MedalPagerNode : public Node {
 protected:
  /// Centres the medal of that id, or the first.
  void InitMedalList(const protocol::MedalData& list, int64_t centeredId);

 private:
  void OnCentreChanged();
  void ShareBtnClick();

  Ref<PanelScrollRectCenter> panelView;
  Ref<MedalItem> medalItemPfb;
  Ref<Graphic> tipsItemPfb;
  Ref<SceneObject> medalItemPar, tipsItemPar, shareBtn;
  Ref<SharePanel> sharePanel;
  Ref<MedalItem> curMedalItem;

  REFLECTED(MedalPagerNode)
};

/// A medal of the wall, among those that the server groups with it.
class MedalDetailNode : public MedalPagerNode {
 public:
  static void OpenNode(int64_t medalId, protocol::MedalType medalType, bool isFinish);
  void Init() override;

  REFLECTED(MedalDetailNode)
};

/// Celebrates medals that have just been earned.
class MedalGetNewNode : public MedalPagerNode {
 public:
  static void OpenNode(const protocol::ObtainNewMedal_S2C& push);

 private:
  void OnDestroy() override;

  REFLECTED(MedalGetNewNode)
};
