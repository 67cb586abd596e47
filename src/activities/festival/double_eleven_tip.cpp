/*
 * Shows a festival tip with a looping countdown, and an icon that stays behind once the tip has
 * been shown. `IsOpen` decides through its callback whether the tip appears, and marks it as shown
 * in the same step. `Close` flies the tip to the current icon and then raises `TipClosed`, which
 * makes the icon refresh itself. Both are hidden from users whose membership is already lifelong.
 */
#include "activities/festival/double_eleven_tip.h"

#include <cmath>

#include "core/campaigns/double11_or_12_activity_manager.h"
#include "core/membership/member_center_manager.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/base/clock.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

REFLECT(DoubleElevenTip, MainTip, m_CutDownTimer, m_btn_Buy11, m_btn_Buy12, m_btn_BuyNewYear, m_btn_BuySpringFestival,
        m_btn_BuySchool, m_trans_bg, OpenMemberCenter)
REFLECT(FestivalIcon, HotFixBaseInheritMono, icon, OpenMemberCenter)

namespace {

using NewActiveEnum = Double11Or12ActivityManager::NewActiveEnum;

constexpr float kLoopSeconds = 180;
constexpr float kZoomSeconds = 0.3f;
/// Where the tip flies when no icon is there to take it.
const Vec2 kIconPlace{285, -580};

Ref<Double11Or12ActivityManager> Festivals() { return Double11Or12ActivityManager::Instance(); }

/// The membership's top levels have nothing left to buy.
bool HasEverything() { return MemberCenterManager::IsLifelong(UserInfoModel::Instance()->VipLevel()); }

}  // namespace

void DoubleElevenTip::Init() {
  HOTFIX();
  MainTip::Init();
  m_timers = kLoopSeconds;
  m_trans_bg->SetLocalPosition({0, 0});
  m_trans_bg->SetScale(0);
}

void DoubleElevenTip::IsOpen(Callback<bool> action) {
  HOTFIX(action);
  // The base class's own answer is swallowed, so `action` is answered once, by the code below.
  MainTip::IsOpen({this, [](bool) {}});
  if (!Festivals()->m_bActivityOpend || HasEverything()) return action(false);
  const NewActiveEnum festival = Festivals()->GetCurActiveEnum();
  m_btn_Buy11->SetActive(festival == NewActiveEnum::DOUBLE_11_ACTIVE);
  m_btn_Buy12->SetActive(festival == NewActiveEnum::DOUBLE_12_ACTIVE);
  m_btn_BuyNewYear->SetActive(festival == NewActiveEnum::NEW_YEAR_ACTIVE);
  m_btn_BuySpringFestival->SetActive(festival == NewActiveEnum::SPRING_FESTIVAL_ACTIVE);
  m_btn_BuySchool->SetActive(festival == NewActiveEnum::SCHOOL_OPENS_ACTIVE);
  // Marking comes last, so a user who is turned away above doesn't use up the tip.
  action(Festivals()->MarkTipShown());
}

void DoubleElevenTip::Open() {
  HOTFIX();
  MainTip::Open();
  Tween::Scale(m_trans_bg, 1, kZoomSeconds);
}

void DoubleElevenTip::Close() {
  HOTFIX();
  Tween::Scale(m_trans_bg, 0, kZoomSeconds);
  const Ref<FestivalIcon> icon = FestivalIcon::Current();
  (icon ? Tween::Move(m_trans_bg, icon->Host()->Position(), kZoomSeconds)
        : Tween::MoveLocal(m_trans_bg, kIconPlace, kZoomSeconds))
      .OnComplete([this] {
        // Raised when the flight ends, so that the icon appears as the tip reaches it.
        FestivalIcon::TipClosed().Invoke();
        MainTip::Close();
      });
}

void DoubleElevenTip::Update() {
  m_timers -= Clock::DeltaTime();
  // The countdown starts over at 180 seconds instead of ending.
  if (m_timers <= 0) m_timers = kLoopSeconds;
  // 125.5 seconds left give 125 whole ones and 12550 % 100 = 50 hundredths, shown as 02：05：50.
  const auto whole = static_cast<int>(std::floor(m_timers));
  const auto hundredths = static_cast<int>(std::floor(m_timers * 100)) % 100;
  m_CutDownTimer->SetText(Format("折扣即将消失：{0:00}：{1:00}：{2:00}", whole / 60, whole % 60, hundredths));
}

void DoubleElevenTip::OpenMemberCenter() {
  HOTFIX();
  Close();
  NodeManager::OpenNode("MemberCenterNode");
}

namespace {

/// Lives as long as the engine does.
struct FestivalIconState {
  Signal<> tipClosed;
  Ref<FestivalIcon> current;
};

}  // namespace

Signal<>& FestivalIcon::TipClosed() { return Service<FestivalIconState>().tipClosed; }

Ref<FestivalIcon>& FestivalIcon::Current() { return Service<FestivalIconState>().current; }

void FestivalIcon::OnEnable() {
  // The icon enabled last is the one the tip flies to.
  Current() = this;
  // Enabling can happen many times, and without the removal each one would add another `Refresh`.
  TipClosed().RemoveAll(this);
  TipClosed().Add(this, &FestivalIcon::Refresh);
  Refresh();
}

void FestivalIcon::Refresh() {
  HOTFIX();
  icon->SetActive(Festivals()->m_bActivityOpend && !HasEverything() && Festivals()->IsTipShown());
}

void FestivalIcon::OpenMemberCenter() {
  HOTFIX();
  NodeManager::OpenNode("MemberCenterNode");
}
