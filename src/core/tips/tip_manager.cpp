#include "core/tips/tip_manager.h"

#include <optional>

#include "core/assets/bundle_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/controls/ugui_event_listener.h"
#include "core/tips/loading_pnl.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

REFLECT(TipItem, Component, describeTxt, background, btnSure, btnCancel, btnClose, cancelText, sureText, tipType,
        waitTime, Close)
REFLECT(TipManager, Component, CloseAllTip)

namespace {
std::string NameOf(TipType tipType) {
  return std::array{"ChooseTip", "AlertTip", "SimpleTip"}.at(static_cast<size_t>(tipType));
}

/// Between a short message and the field that it keeps clear of.
constexpr float kFieldClearance = 32;
/// Above a short message moved up: the status bar and a title bar.
constexpr float kTopRoom = 200;
/// An ancestor of a field that covers this share of the screen both ways is a screen, and no longer the field's panel.
constexpr float kPanelShare = 0.9f;
}  // namespace

void TipItem::OnCreate() {
  const auto onTap = [this](const Ref<SceneObject>& button, Action action) {
    if (button) UGUIEventListener::Get(button)->onClick.Add(this, [action](auto) { action(); });
  };
  if (tipType == TipType::SimpleTip) onTap(background, [this] { Close(true); });
  if (const auto group = GetComponent<LayoutGroup>()) restingPadding = group->Padding();
  onTap(btnClose, [this] { Close(true); });
  onTap(btnSure, [this] { Answer(sureAction); });
  onTap(btnCancel, [this] { Answer(cancelAction); });
}

void TipItem::Init(const std::string& describe, const std::string& cancelLabel, const std::string& sureLabel,
                   float seconds, Callback<> onSure, Callback<> onCancel) {
  describeTxt->SetText(Tr(describe));
  if (cancelText && !cancelLabel.empty()) cancelText->SetText(Tr(cancelLabel));
  if (sureText && !sureLabel.empty()) sureText->SetText(Tr(sureLabel));
  sureAction = std::move(onSure);
  cancelAction = std::move(onCancel);
  SetActive(true);

  if (seconds > 0) waitTime = seconds;
  delayClose.Stop();
  if (waitTime > 0) delayClose = DelayReal(this, waitTime, [this] { Close(true); });
}

void TipItem::LateUpdate() {
  const auto group = GetComponent<LayoutGroup>();
  if (tipType != TipType::SimpleTip || !group) return;
  Insets padding = restingPadding;
  padding.bottom = BubbleBottom();
  group->SetPadding(padding);
}

float TipItem::BubbleBottom() const {
  const float resting = restingPadding.bottom;
  // Once the user has tapped a button beside it, the field has lost the keyboard, but the message is about it.
  const Ref<Component>& field = Service<Input>().LastKeyboardFocus();
  if (!field || !field->IsActiveAndEnabled()) return resting;
  const Rect screen = Host()->WorldRect();
  const float height = background->Size().y, highest = screen.height - restingPadding.top - kTopRoom;
  // Where a bubble standing at `bottom` would hide none of `kept`, in the screen's heights.
  const auto clearOf = [&](const Rect& kept) -> std::optional<float> {
    const float keptBottom = kept.y - screen.y, keptTop = keptBottom + kept.height;
    if (resting + height + kFieldClearance <= keptBottom || resting >= keptTop + kFieldClearance) return resting;
    if (keptTop + kFieldClearance + height <= highest) return keptTop + kFieldClearance;
    if (keptBottom - kFieldClearance - height >= 0) return keptBottom - kFieldClearance - height;
    return std::nullopt;
  };
  // Best clear of the whole sheet, dialog or form that holds the field, so that its other controls stay in sight.
  for (const Rect& kept : {PanelAround(field->Host())->WorldRect(), field->Host()->WorldRect()}) {
    if (const auto bottom = clearOf(kept)) return *bottom;
  }
  return resting;
}

Ref<SceneObject> TipItem::PanelAround(const Ref<SceneObject>& field) const {
  const Vec2 screen = Host()->WorldRect().Size();
  Ref<SceneObject> panel = field;
  for (Ref<SceneObject> outer = field->Parent(); outer; outer = outer->Parent()) {
    const Vec2 size = outer->WorldRect().Size();
    if (size.x >= screen.x * kPanelShare && size.y >= screen.y * kPanelShare) break;
    panel = outer;
  }
  return panel;
}

void TipItem::Close(bool isImplementCallBack) {
  if (!IsAlive() || !IsActiveSelf()) return;
  Answer(!isImplementCallBack ? Callback<>() : tipType == TipType::ChooseTip ? cancelAction : sureAction);
}

void TipItem::Answer(const Callback<>& action) {
  SetActive(false);
  action();
}

Ref<TipManager> TipManager::Instance() { return SceneSingleton<TipManager>(); }

void TipManager::OpenTip(TipType tipType, const std::string& describe, float waitTime, Callback<> sureAction,
                         Callback<> cancelAction, const std::string& cancelTxt, const std::string& sureTxt) {
  Host()->SetAsLastSibling();
  if (!FindTip(tipType)) BundleManager::Instance()->GetGameObject(NameOf(tipType), "Tips", Host());
  const Ref<TipItem> tip = FindTip(tipType);
  if (!tip) return;
  tip->SetActive(false);
  CloseTargetTip(GetCurrentShowTip());
  CloseAllTip();  // That callback may have opened yet another.
  tip->Init(describe, cancelTxt, sureTxt, waitTime, std::move(sureAction), std::move(cancelAction));
  LoadingPnl::CloseLoading();
}

void TipManager::CloseTargetTip(const Ref<TipItem>& tipItem) {
  if (tipItem) tipItem->Close(true);
}

void TipManager::CloseTipByType(TipType tipType) {
  if (const Ref<TipItem> tip = FindTip(tipType)) tip->Close(false);
}

void TipManager::CloseAllTip() {
  for (const auto& tip : Host()->GetComponentsInChildren<TipItem>()) tip->Close(false);
}

Ref<TipItem> TipManager::GetCurrentShowTip() const { return GetComponentInChildren<TipItem>(); }

Ref<TipItem> TipManager::FindTip(TipType tipType) const {
  const Ref<SceneObject> object = Host()->Find(NameOf(tipType));
  return object ? object->GetComponent<TipItem>() : nullptr;
}
