#pragma once

#include "core/campaigns/activity_integration_data.h"
#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Gradient;
class Image;
class Text;
class Toggle;
class UICountdownTimer;
struct VipSku;

/// One goods of a festival's landing page: its picture, and its price and saving when it is a product.
class ActivityFestivalGoodsCell : public HotFixBaseInheritMono {
 public:
  void SetData(const ActivityIntegrationData::LandingPageGoods& goods, const protocol::SKU* sku);

 private:
  OptionalRef<Text> priceText, reducePriceText;
  Ref<Image> bgImg;
  Ref<SceneObject> defaultImgObj;

  REFLECTED(ActivityFestivalGoodsCell)
};

/// Fits a header to its picture's proportions, and keeps the texts laid over it where they were.
class ScaleImageToScreen : public Component {
 public:
  void SetScale(const SpritePtr& imageSprite);

 private:
  OptionalRef<SceneObject> imageRectTransform, activityTime, activityCountdown;

  REFLECTED(ScaleImageToScreen)
};

/// The landing page of a festival campaign: its pictures and colours, its goods, and a pay window of its own.
class ActivityFestivalNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;

 private:
  void InitColours();
  void InitGoods();
  void InitTime();
  void Buy(size_t index);
  void ChoosePayment(int payment);
  void OnPay();
  void OnPayResult(bool isSuccess);
  void OnClose();
  void StayOnPage();
  void LeavePage();

  std::vector<Ref<ActivityFestivalGoodsCell>> goodsStyles;
  Ref<SceneObject> goodsParent, secondaryPopup, payWindow, activityCountdown;
  Ref<Image> topBg, topImg;
  Ref<Gradient> backgroundImg;
  Ref<Toggle> chooseZhiFuBao, chooseWeiXin;
  Ref<ScaleImageToScreen> topScaleImageToScreen;
  Ref<Text> activityTime, bottomText2;
  Ref<UICountdownTimer> countdownTimer;

  bool isDetainment = false;
  std::vector<ActivityIntegrationData::LandingPageGoods> goods;
  /// The product being paid for, from the moment the pay button is pressed.
  std::optional<int> m_CurrentBuySku;
  /// The product of the pay window.
  int pendingSku = 0;

  REFLECTED(ActivityFestivalNode)
};
