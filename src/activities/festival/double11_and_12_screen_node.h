#pragma once

#include "core/screens/node.h"
#include "core/screens/secondary_window.h"
#include "net/protocol/protocol.h"

class Gradient;
class Image;
class Text;
class Toggle;

/// Holds back a user who closes the festival's sale the first time, with the festival's own icon and colour.
class Double11Screen_SecondWindow : public SecondaryWindow {
 public:
  void Init();
  /// Zooms in, dressed for the current festival.
  void Open();
  /// Zooms out, then closes; the sale stays open.
  void ZoomOutAndClose();

 private:
  Ref<SceneObject> m_TipsBg;
  Ref<SceneObject> m_btnReceive, m_btnCancel;
  Ref<Image> m_img_WLIcon, m_img_ReceiveBtn;
  Ref<Gradient> m_GradientColor;

  REFLECTED(Double11Screen_SecondWindow)
};

/// The festival's sale: lifelong membership and the combination membership at their festival prices, with a pay
/// window of its own. Shown once a day during a festival, on the way home from login.
class Double11And12ScreenNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void RequestData() override;
  void Close(bool isActiveClose = true) override;
  void BindCloseAction(Callback<> action) { m_CloseAction = std::move(action); }
  void OpenPayWindow(int skuId, const std::string& itemName, int purchaseType, float price, int friendUserId,
                     int gameId);
  /// The text of a price, in cents to avoid a float's noise.
  static std::string PriceText(float price);

 private:
  void RefreshPrices();
  void BuyLifelong();
  void BuyGroup();
  void Buy(const std::optional<protocol::SKU>& sku, bool isLifelong);
  void ChoosePayment(int payment);
  void OnPay();
  void OnPayResult(bool isSuccess);
  void OnCloseClick();
  void DressForFestival();

  Ref<SceneObject> m_btnVIP, m_btnGroupVIP, m_CloseButton;
  Ref<Text> m_txt_VIPPrice, m_txt_GroupVIPPrice, m_txt_GroupVIPTips, m_txt_ActiveDate;
  Ref<Double11Screen_SecondWindow> m_SecondWindow;
  Ref<SceneObject> m_Paywindow;
  Ref<Toggle> chooseWeiXin, chooseZhiFuBao;
  Ref<Image> m_HeadImage, m_Img_ActiveName, m_Img_Bg;
  Ref<SceneObject> m_obj_TittleGroup, m_obj_TipsFL, m_ContentRect;

  int m_CloseBtnClickTimes = 0;
  Callback<> m_CloseAction;
  std::optional<protocol::SKU> m_LiftLongVip, m_GroupVip;
  /// The catalogue's id of what is being bought.
  std::optional<int> m_CurrentBuySku;

  REFLECTED(Double11And12ScreenNode)
};
