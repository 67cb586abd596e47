#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class DonateVIPGivePanel;
class SecondaryWindow;
class Text;
class Toggle;
class VIPCardPaySuccessPanel_Donate;

/// The digits of a countdown, each rewritten only when it changes.
class CountdownDigits {
 public:
  /// Minutes, tens and units of seconds; then tenths and hundredths when those texts are given.
  void Show(float seconds, const std::vector<Ref<Text>>& texts);

 private:
  std::array<int, 5> cached = {-1, -1, -1, -1, -1};
  std::string builder = std::string(2, ' ');
};

/// Keeps the user on the donate page a moment longer: what the offer is, and a way to buy after all.
class DonateVIPWanLiuPanel : public HotFixBaseInheritMono {
 public:
  void Init();
  void Open();
  void Close();
  void UpdateTimes(float second);
  void OnOpenTipsBtnClick();
  void OnCloseButtonClick() { Close(); }
  void OnBuyBtnClick() {}

  Ref<SceneObject> m_btnBuy;

 private:
  Ref<SceneObject> m_WanLiuBg, m_TipsBg, m_btnOpenTips, m_btnIknow, m_btnCloseWanLiu;
  Ref<Text> m_txt_Minute, m_txt_Second_shiwei, m_txt_Second_gewei, m_txt_MilliSecond_1, m_txt_MilliScond_2;
  CountdownDigits digits;
  bool isBound = false;

  REFLECTED(DonateVIPWanLiuPanel)
};

/// The landing page of a gift-card campaign: a membership card to buy for a friend, under a looping countdown.
class DonateVIPNode : public Node {
 public:
  static constexpr float kCountdownSeconds = 180;
  /// The countdown after a frame: it loops, and never shows less than 0.
  static float NextCountdown(float timer, float deltaTime);

  void Init() override;
  void Open() override;
  void RequestData() override;
  void Close(bool isActiveClose = true) override;

  void BindCloseAction(Callback<> closeAction) { m_CloseAction = std::move(closeAction); }
  /// After a card has been bought and its id handed to the give panel.
  void OpenPaySuccessPanel();
  const Ref<DonateVIPGivePanel>& GivePanel() const { return m_GivePanel; }

  void OnBuyBtnClick();
  void OpenPayWindow(int skuId, const std::string& itemName, int purchaseType, float price, int friendUserId,
                     int gameId);
  void ConfirmBuyGoodsClick();
  void InitPayMentEnum();
  void OnWanLiuBtnClick() { Close(true); }
  void OnCloseBtnClick() { Close(true); }
  void UpdateTimer(float second);

 private:
  void Update() override;
  void FinishFenXiang();

  std::optional<protocol::GiftCard> data;
  float m_CountDownTimer = kCountdownSeconds;
  CountdownDigits digits;
  Callback<> m_CloseAction;
  Ref<SceneObject> m_btnOpenWanLiu, m_btnClose, m_btnBuy, m_btnPay;
  Ref<DonateVIPWanLiuPanel> m_WLPanel;
  Ref<Text> m_txt_Minute, m_txt_Second_shiwei, m_txt_Second_gewei, priceText;
  Ref<SecondaryWindow> m_PayWindow;
  Ref<Toggle> chooseZhiFuBao, chooseWeiXin;
  Ref<DonateVIPGivePanel> m_GivePanel;
  Ref<VIPCardPaySuccessPanel_Donate> m_PaySuccessPanel;

  REFLECTED(DonateVIPNode)
};
