#pragma once

#include "core/tips/main_tip.h"
#include "net/protocol/protocol.h"

/// The home screen's invitation to the referral campaign: once, after something has made it due.
class FissionActiveTip : public MainTip {
 public:
  void Init() override;
  void IsOpen(Callback<bool> action) override;

  REFLECTED(FissionActiveTip)
};

/// Tells a new user who has become a promoter, once, as the server's guide step says.
class FissionJoinInformTip : public MainTip {
 public:
  void Init() override;
  void IsOpen(Callback<bool> action) override;
  void RequestJoinTip(protocol::ActionType actionType, Callback<const protocol::RequestUserAction_S2C&> callback);
  bool IsNewUser() const;

 private:
  void AnswerForCampaign(const protocol::Msg_S2C& reply, Callback<bool> action);

  /// Accounts made from this moment on count as new.
  int64_t newUserTime = 0;

  REFLECTED(FissionJoinInformTip)
};
