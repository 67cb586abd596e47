#pragma once

#include "engine/base/date_time.h"
#include "engine/tween/animation_curve.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class CommonAnimationNew;
class Graphic;
class Text;
class Toggle;
struct VipSku;
namespace Zorl::UnityCoreModule::UI {
class ScrollLayoutGroup;
}

/// A membership card that can be chosen: its prices, its marks, a line of what it costs a day or a month, and on a
/// lifelong card the perks that slide past, for a member who could move up to it.
class MemberPackageItem : public HotFixBaseInheritMono {
 public:
  /// The length of one round of the sliding perks.
  static constexpr float kSettime = 4;

  /// The server's prices and coupon. Call it before `InitCardInfo`, which reads the coupon.
  void InitCardData(const protocol::SKU& sku);
  /// The catalogue's title, level, marks and bottom line.
  void InitCardInfo(const VipSku& vipSku);
  /// The summer sale's marks on a lifelong card, while it runs by the server's clock.
  void Set618ActiveMark();
  void SetGroupBuyActiveMark(bool v);
  void PlayAnim();
  void StartAnim();
  void OnToggleValueChanged(bool isOn);

  /// The line under the price, for a level and the catalogue's averages; empty where it says nothing.
  static std::optional<std::string> BottomLine(int vipLevel, float averagedailyprice, float percentageSavings);
  /// The centred child of the perks at a point of the round: the index glides from one child to the next.
  static float SlideIndex(float cycle, int children, float t, const AnimationCurve& curve);
  /// Whether a day of the server's clock is in the summer sale.
  static bool IsIn618(const DateTime& day);

  Ref<Toggle> Tab() const { return toggle; }
  bool IsLifelongCard() const;

  int SkuId = 0;
  protocol::VipLevel VipLevel = protocol::VIP_NULL;
  float CurrentPriceWithCoupon = 0, CurrentPrice = 0, HistoryPrice = 0, PercentageSaving = 0;
  int64_t CouponDeadline = 0;
  int32_t userCouponId = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  Routine LayOutPerks();
  Routine Slide();

  std::vector<Color> deselectedColors, selectedColors;
  Ref<Toggle> toggle;
  Ref<Graphic> background;
  Ref<Text> title, currentPriceText, historyPriceText, textBottom;
  std::vector<Ref<SceneObject>> activeSameAsToggleIsOns;
  Ref<SceneObject> stagesMark, stagesMark1, stagesMarkActive, stagesMark1Active, stagesMark1Active1,
      stagesMarkgGroupBuy, stagesMarkgGroupBuy1, stagesMarkgGroupBuy2;
  Ref<Zorl::UnityCoreModule::UI::ScrollLayoutGroup> scrollLayoutGroup;
  AnimationCurve animationCurve;
  Ref<CommonAnimationNew> anim;
  bool IsSecKill = false;
  float Settime = kSettime;
  Routine sliding;

  REFLECTED(MemberPackageItem)
};
