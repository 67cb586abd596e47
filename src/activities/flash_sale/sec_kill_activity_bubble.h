#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class ActivityCountDown;
class Image;
class SecKillActivityTab;
class SecKillActivityTab2;
class SecKillActivityTab3;

/// The flash sale's bubble on the plan tab, in one of three looks: a tap opens the sale's page.
class SecKillActivityBubble : public HotFixBaseInheritMono {
 public:
  void Init();
  void Open();
  void Close();
  void UserVipSkuIdUpdate(protocol::VipLevel level);
  bool IsSkip() const;

 private:
  /// The parts of one look.
  struct Look {
    Ref<SceneObject> root;
    Ref<Image> bg, title, btnEnterBg;
    Ref<ActivityCountDown> countDown;
    REFLECT_RECORD(root, bg, title, btnEnterBg, countDown)
  };

  void OnCreate() override;
  void OpenSale();
  void Load(const Ref<Image>& image, const std::string& address);
  const Look* CurrentLook() const;

  /// Hidden until the sale's bubble is due.
  Ref<SceneObject> body;
  std::vector<Look> looks;
  Ref<SecKillActivityTab> tab;
  Ref<SecKillActivityTab3> tab2;
  Ref<SecKillActivityTab2> tab3;
  int _style = 0;

  REFLECTED(SecKillActivityBubble)
};
