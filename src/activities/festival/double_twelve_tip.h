#pragma once

#include "core/tips/main_tip.h"

/// The Double 12 pop-up on the home screen, once for each user who is not a member while the sale's days run; after
/// that a small reminder stays on the home screen until they become members or close it.
class DoubleTwelveTip : public MainTip {
 public:
  void Init() override;
  void IsOpen(Callback<bool> action) override;
  void Open() override;
  void Close() override;

 private:
  void OnDestroy() override;
  void Answer(const protocol::RequestActiveInfo_S2C& info, bool isUnseen);
  void OpenMemberCenter();
  void GoFromTip();
  void CloseMiniTip();
  void OnUserVipUpdated(bool isVip);
  void ShowMiniTip(bool isShown);

  /// The home screen places the reminder and names it here.
  OptionalRef<SceneObject> miniTip, btnMiniGo, btnMiniClose;
  Callback<bool> pending;

  REFLECTED(DoubleTwelveTip)
};
