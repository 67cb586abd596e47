#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Gradient;
class Graphic;
class Image;
class Text;

/// The flash sale's card on the personal tab, in place of the ordinary membership card while the sale is shown.
class SecKillActivityMainMy : public HotFixBaseInheritMono {
 public:
  void Init();
  void Open();
  void Close();
  void UserVipSkuIdUpdate(protocol::VipLevel level);

 private:
  void OnCreate() override;
  void OpenMemberCenter();

  Ref<Gradient> bgColor;
  Ref<Image> bg, icon;
  Ref<Text> title, des, btnText;
  Ref<Graphic> btn;
  /// The tab's ordinary membership card, which the tab names.
  OptionalRef<SceneObject> vip;
  Ref<SceneObject> body;

  REFLECTED(SecKillActivityMainMy)
};
