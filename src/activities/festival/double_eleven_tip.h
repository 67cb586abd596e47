#pragma once

#include "core/tips/main_tip.h"

class Text;

/// The festival's tip on the home screen, once a festival for each user, with a discount that seems to run out. When
/// it closes it flies into the festival's icon.
class DoubleElevenTip : public MainTip {
 public:
  void Init() override;
  void IsOpen(Callback<bool> action) override;
  void Open() override;
  void Close() override;

 private:
  void Update() override;
  void OpenMemberCenter();

  Ref<Text> m_CutDownTimer;
  Ref<SceneObject> m_btn_Buy11, m_btn_Buy12, m_btn_BuyNewYear, m_btn_BuySpringFestival, m_btn_BuySchool;
  Ref<SceneObject> m_trans_bg;
  float m_timers = 180;

  REFLECTED(DoubleElevenTip)
};

/// The festival's icon on the home screen, for those who have seen its tip: a tap opens the membership centre.
class FestivalIcon : public HotFixBaseInheritMono {
 public:
  /// Where the tip flies to.
  static Signal<>& TipClosed();
  /// The one on the home screen, if it is there.
  static Ref<FestivalIcon>& Current();
  void Refresh();

 private:
  void OnEnable() override;
  void OpenMemberCenter();

  Ref<SceneObject> icon;

  REFLECTED(FestivalIcon)
};
