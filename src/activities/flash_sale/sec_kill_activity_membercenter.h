#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class Gradient;
class Graphic;
class Image;
class SecKillActivityTab2;
class Text;

/// The flash sale's section of the membership centre: what the lifelong card saves during the sale.
class SecKillActivityMembercenter : public HotFixBaseInheritMono {
 public:
  void Init();
  void Open();
  void Close();
  void UserVipSkuIdUpdate(protocol::VipLevel level);
  /// Shows the saving of the membership that the centre offers first.
  void RefreshPrice(const protocol::SKU& sku);
  /// Of a list of memberships, the lifelong one whose card the centre selects: the last in the shop's order.
  static std::optional<protocol::SKU> LifelongCardOf(const protocol::RequestVipSKUList_S2C& list);

 private:
  void OnCreate() override;

  // The first look.
  Ref<SceneObject> style1;
  Ref<Gradient> bg1, bg2, animBg1, animBg2;
  Ref<Image> titleImage;
  Ref<Text> discountText1, animText;
  Ref<SecKillActivityTab2> tab;
  // The second.
  Ref<SceneObject> style2;
  Ref<Graphic> discountFrame2;
  Ref<Image> discountBg2;
  Ref<Text> discountText2, priceText2, titleText2;
  int _style = 0;

  REFLECTED(SecKillActivityMembercenter)
};
