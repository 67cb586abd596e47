#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Graphic;
class Text;

/// The membership guide's two offers: the three-day gift pack, and the lifelong membership at its live price.
class MemberGuideNodePanel : public HotFixBaseInheritMono {
 public:
  void OnButton0Click();
  void OnButton1Click();
  void OnUserVipLevelUpdated(protocol::VipLevel level);
  void OnSpringFestivalPackageUpdated();

  /// The level whose coupon price the lifelong offer shows to a user of that level: a yearly member's upgrade is
  /// priced apart.
  static protocol::VipLevel PricedLevel(protocol::VipLevel userLevel);
  /// Whether a user of that level may buy the lifelong offer.
  static bool MayBuy(protocol::VipLevel userLevel);

 private:
  void OnEnable() override;
  void OnDisable() override;
  /// Shows the price of the list just kept. Without a product of the level it shows none.
  void RefreshLifelongPrice();
  /// The pack's price as the shop lists it.
  void ShowGiftPackPrice();

  std::vector<Color> colors;
  Ref<SceneObject> button0;
  std::vector<Ref<SceneObject>> tags, prices;
  Ref<Graphic> graphic0;
  Ref<Text> text0;
  Ref<SceneObject> button1;
  Ref<Text> lifelongPrice;
  Ref<Graphic> graphic1;
  Ref<Text> text1;

  REFLECTED(MemberGuideNodePanel)
};
