#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class CommonAnimationNew;
class Image;
class MemberCenterNode;
class Text;
class Toggle;
struct VipSku;

/// The lines of a membership card, from its price and its catalogue record.
namespace MemberCenterTexts {

/// "永久有效" for life, else the days.
std::string Duration(int vipDays);
/// The average under the price: per instalment for life, per month otherwise. Empty for a monthly membership.
std::string Average(const VipSku& vipSku, float useCouponPrice);

}  // namespace MemberCenterTexts

/// One membership card of the centre's row. Selecting it fills the centre's bottom bar.
class MemberCenterItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::SKU& sku, const Ref<MemberCenterNode>& page);
  void TabChange(bool isOn);
  /// Whether the coupon is one of those whose tag swings to be seen.
  static bool IsShowUp(int64_t id);
  /// The flash sale is over: its mark goes.
  void CloseTitle();

  const protocol::SKU& Sku() const { return sku; }
  /// The card's selection, on the card itself.
  Ref<Toggle> Tab() const;

 private:
  Ref<Text> title, time, nowPrice, oldPrice, Des;
  Ref<SceneObject> outline, yearLevelUpTag, couponTag, bottom, secKillTab;
  Ref<Image> secKillTabImg;
  Ref<CommonAnimationNew> ca;
  protocol::SKU sku;
  Ref<MemberCenterNode> node;
  bool _hasAddLister = false;

  /// The coupon's swing, the campaign's mark and the flash sale's end, on a lifelong card.
  void ShowLifelongMarks();

  REFLECTED(MemberCenterItem)
};
