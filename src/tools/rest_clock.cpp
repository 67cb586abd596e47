/*
 * Lets the user pick hours and minutes on two wheels and switch a rest clock on or off. Init wires
 * the buttons and fills the wheels, and Refhresh returns everything to the hidden, switched-off
 * state. Scrolling writes hours and minutes through Follow; OnSetClock flips IsStartClock and
 * notifies through action. No time is counted here.
 */
#include "tools/rest_clock.h"

#include "core/assets/multilingual_manager.h"
#include "core/controls/ugui_event_listener.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/scroll/scroll_rect_child_center.h"

REFLECT(RestClock, HotFixBaseInheritMono, clockCa, tipCa, btnSwich, btnSetClock, cover, btnClose, hoursScroll,
        minuteScroll, btnText, textItemTf, hoursParent, minuteParent, maxHours, maxMinutes, hours, minutes)

namespace {

constexpr int kOpen = 0, kClose = 1;
constexpr float kIdleAlpha = 0.3f;
constexpr const char *kSwitchOn = "71001000260", *kSwitchOff = "71001000250";

// The end is exclusive: 0 and 24 give 00 to 23. The object's name holds the plain number, which
// Follow parses and SetCenter is given.
void MakeEntries(const Ref<Text>& prototype, const Ref<SceneObject>& parent, int first, int end) {
  for (int value = first; value < end; ++value) {
    const Ref<Text> entry = Instantiate(prototype, parent);
    entry->SetText(Format("{0:D2}", value));
    entry->Host()->SetName(std::to_string(value));
    entry->Host()->SetActive(true);
    entry->GetComponent<CanvasGroup>()->SetAlpha(value == first ? 1 : kIdleAlpha);
  }
}

/// The entry's opacity follows its distance to the middle; at the middle it is the choice.
void Follow(const Ref<SceneObject>& entry, float distance, int& chosen) {
  // A distance of 0.4 gives an opacity of 0.6; from 0.7 on it stays at 0.3.
  entry->GetComponent<CanvasGroup>()->SetAlpha(std::max(1 - distance, kIdleAlpha));
  // Until an entry reports exactly 0, the former choice stands.
  if (distance == 0) chosen = ParseInt(entry->Name());
}

}  // namespace

void RestClock::Init() {
  HOTFIX();
  Bind();
  CreatItem();
  hoursScroll->Init();
  minuteScroll->Init();
}

void RestClock::Bind() {
  HOTFIX();
  // The panel is switched off only when its closing animation ends, or the animation would not be
  // seen.
  clockCa->scaleAnimationList.at(kClose)->endAction = {this, [this] { Host()->SetActive(false); }};
  UGUIEventListener::Get(btnClose)->onClick.Set(this, [this] {
    clockCa->PlayScale(kClose);
    IsShow = false;
  });
  UGUIEventListener::Get(btnSwich)->onClick.Set(this, &RestClock::OnSwich);
  UGUIEventListener::Get(btnSetClock)->onClick.Set(this, &RestClock::OnSetClock);
  hoursScroll->onItemChanged.Add(this, &RestClock::OnHoursChanged);
  minuteScroll->onItemChanged.Add(this, &RestClock::OnMinutesChanged);
}

void RestClock::CreatItem() {
  HOTFIX();
  hoursParent->DestroyChildren();
  minuteParent->DestroyChildren();
  MakeEntries(textItemTf, hoursParent, 0, maxHours);
  // A rest of no minutes cannot be chosen.
  MakeEntries(textItemTf, minuteParent, 1, maxMinutes);
}

void RestClock::Refhresh() {
  HOTFIX();
  openTime = 0;
  IsShow = false;
  IsStartClock = false;
  cover->SetActive(false);
  clockCa->Host()->SetScale(0);
  if (tipCa && !tipCa->pointAnimationList.empty()) tipCa->pointAnimationList.front()->Init(tipCa->Host());
  btnText->SetText(Tr(kSwitchOn));
  Host()->SetActive(false);
}

void RestClock::OnSwich() {
  HOTFIX();
  IsShow = !IsShow;
  if (!IsShow) {
    clockCa->PlayScale(kClose);
    return;
  }
  Host()->SetActive(true);
  // Only the first opening after Refhresh centres the wheels; later ones keep the last choice.
  if (openTime++ == 0) {
    hoursScroll->SetCenter("0");
    minuteScroll->SetCenter("1");
  }
  clockCa->PlayScale(kOpen);
}

void RestClock::OnSetClock() {
  HOTFIX();
  // While the panel is still shrinking IsShow is already false, so a late tap changes nothing.
  if (!IsShow) return;
  IsStartClock = !IsStartClock;
  // Runs after the flip, so it can read the new state.
  action();
  if (tipCa) tipCa->PlayPoint(IsStartClock ? kOpen : kClose);
  cover->SetActive(IsStartClock);
  btnText->SetText(Tr(IsStartClock ? kSwitchOff : kSwitchOn));
  clockCa->PlayScale(kClose);
  IsShow = false;
}

void RestClock::OnHoursChanged(const Ref<SceneObject>& go, float scaleSpaceToCenter) {
  Follow(go, scaleSpaceToCenter, hours);
}

void RestClock::OnMinutesChanged(const Ref<SceneObject>& go, float scaleSpaceToCenter) {
  Follow(go, scaleSpaceToCenter, minutes);
}
