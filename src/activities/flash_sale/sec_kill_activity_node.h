#pragma once

#include "core/campaigns/sec_kill_activity_data.h"
#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class ActivityCountDown;
class ActivityDetainmentWindow;
class Graphic;
class Gradient;
class Image;
class RawImage;
class SecKillActivityTab2;
class SecKillActivityTab3;
class Text;
class Toggle;

/// The flash sale's page: lifelong membership at the sale's price, in one of four looks, with a countdown, a window
/// that asks those who leave to stay, and a pay window of its own.
class SecKillActivityNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void PhysicClose() override;
  void Close(bool isActiveClose = true) override;
  /// Leaves without asking.
  void AutoClose();

 private:
  void InitStyle1(const SecKillActivityData::ActivityDetail& detail);
  void InitStyle2(const SecKillActivityData::ActivityDetail& detail);
  void InitStyle3(const SecKillActivityData::ActivityDetail& detail);
  void InitStyle4(const SecKillActivityData::ActivityDetail& detail);
  void LoadPicture(const Ref<RawImage>& image, const std::string& address);
  void SetLoadIndex(int value);
  void GetVipSku(const protocol::Msg_S2C& reply);
  void OnBuy();
  void OpenPayWindow(int skuId, float price);
  void ChoosePayment(int payment);
  void OnPay();
  void OnClose();
  void UserVipSkuIdUpdate(protocol::VipLevel level);
  Ref<ActivityCountDown> StyleCountDown() const;
  bool IsSkip() const;

  Ref<Gradient> bg1;
  // The first look.
  Ref<SceneObject> style1;
  Ref<Graphic> btnBuy, btnSellOut;
  Ref<RawImage> bg;
  Ref<Text> titleText, priceText, historyPriceText, desText, btnBuyText, btnSellOutText;
  Ref<Graphic> historyPriceLine, btnBuyIcon;
  Ref<ActivityCountDown> countDown;
  // The second.
  Ref<SceneObject> style2;
  Ref<RawImage> bg2, discountBg2;
  Ref<Graphic> discountFrame, btnBuy2, btnOutline2, btnBuyIcon2;
  Ref<Text> discountsText2, priceText2, titleText2, btnBuyText2;
  Ref<ActivityCountDown> countDown2;
  Ref<SecKillActivityTab3> tab2;
  // The third.
  Ref<SceneObject> style3;
  Ref<RawImage> bg3, lessonBg3;
  Ref<Text> titleText3, priceText3, btnBuyText3;
  Ref<Graphic> priceCircle3, btnBuy3;
  Ref<ActivityCountDown> countDown3;
  Ref<SecKillActivityTab2> tab3;
  // The fourth has only a countdown.
  Ref<ActivityCountDown> countDown4;

  Ref<ActivityDetainmentWindow> detainmentWindow;
  Ref<SceneObject> payWindow;
  Ref<Toggle> chooseZhiFuBao, chooseWeiXin;

  Callback<> endAction;
  std::optional<protocol::SKU> _curVipSKU;
  bool _isHasDetainment = false;
  int _style = 0, _loadIndex = 0, _loadAllCount = 0;

  REFLECTED(SecKillActivityNode)
};
