#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Text;
namespace TWFrameWork {
class Timer;
struct TimerData;
}  // namespace TWFrameWork

/// Offers a member the upgrade to a lifelong membership, at what the upgrade coupon leaves to pay, while it lasts.
class VipLevelUpNode : public Node {
 public:
  /// Asks the server for the coupon, once, after the new-user guide; opens only if there is one.
  static void OpenNode();
  /// Whole seconds from now until a time in milliseconds since 1970.
  static int SecondsLeft(const std::string& lostTime, int64_t nowMilliseconds);

  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;
  void RefreshView();
  void OnTimerRefresh(const TWFrameWork::TimerData& time);
  void OnBtnOk();

 private:
  Ref<Text> needPriceText, historyPriceText, hour1Text, hour2Text, mintue1Text, mintue2Text, second1Text, second2Text;
  Ref<TWFrameWork::Timer> timer;

  REFLECTED(VipLevelUpNode)
};

/// The purchase notice before a lifelong or combination membership: the agreements, and agreeing lets it go on.
class BuyVIPNoticeNode : public Node {
 public:
  enum class VIPType { LiftLong, GroupVIP };

  void Init() override;
  void Open() override;
  void SetContent(VIPType opendType, Callback<> closeAction);
  void SetContent(const std::string& str, Callback<> closeAction);
  void OnAgreeBtnClick();
  void OnKvoxAgreementClick();
  void OnZeruVipAgreementClick();

 private:
  Ref<SceneObject> m_btn_Agreement, m_white_bg, m_GroupVipBtnFather, m_VIPbtn;
  Ref<Text> memberAgreementTipOtherText;
  Callback<> m_CloseAction;

  REFLECTED(BuyVIPNoticeNode)
};
