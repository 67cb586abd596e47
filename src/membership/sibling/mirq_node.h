#pragma once

#include "core/screens/node.h"
#include "core/screens/secondary_window.h"
#include "net/protocol/protocol.h"

class CommonAnimationNew;
class Text;

/// The packages and the store id of the maker's other apps, which are settings.
namespace SiblingApps {
std::string PackageOf(const std::string& app);
/// Opens an app's store page; the first time, after the user agrees to leave for it.
void OpenStore(const std::string& app, const Owner& owner);
}  // namespace SiblingApps

/// One code bought for MIRQ.
class MIRQItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::KidVipCDK& kidCDK);

 private:
  void CopyCode();

  std::vector<Color> colors;
  Ref<SceneObject> btn1, btn2;
  Ref<Text> code, getTime;

  REFLECTED(MIRQItem)
};

/// The children's app MIRQ: its membership on sale, the codes bought for it, and the way to its store page.
class MIRQNode : public Node {
 public:
  void Init() override;

 private:
  void OnStart() override;
  void Buy();
  void OpenInfo();
  void CloseInfo();
  void AskCodes();
  void CloseCodes();
  void ShowCodes(const protocol::Msg_S2C& msg);
  void Join();
  void Animate(const Ref<CommonAnimationNew>& animation, const Ref<SceneObject>& panel, bool isOpening);

  Ref<SceneObject> pnl1, pnl2, nulObj, itParent;
  Ref<CommonAnimationNew> ca1, ca2;
  Ref<MIRQItem> itTf;
  int shopId = 0;
  std::vector<Ref<MIRQItem>> items;
  bool isPlay = false;

  REFLECTED(MIRQNode)
};

/// The personal tab's window with an entry for each of the maker's other apps.
class MoreProductWindow : public SecondaryWindow {
 public:
  void Open();

 private:
  void OpenZERU();
  void OpenMIRQ();
  void OpenRecommend();

  Ref<SceneObject> m_btn_Hide, m_obj_ZERU, m_obj_MIRQ;

  REFLECTED(MoreProductWindow)
};

/// Store links to the maker's three other apps.
class MoreRecommendNode : public Node {
 private:
  void Download(const std::string& app);

  Ref<SceneObject> downLoadZERU, downLoadMIRQ, downLoadTOVA;

  REFLECTED(MoreRecommendNode)
};
