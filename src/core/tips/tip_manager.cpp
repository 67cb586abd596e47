#include "core/tips/tip_manager.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/tips/loading_pnl.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "widgets/ugui_event_listener.h"

REFLECT(TipItem, Component, describeTxt, background, btnSure, btnCancel, btnClose, cancelText, sureText, tipType,
        waitTime, Close)
REFLECT(TipManager, Component, CloseAllTip)

namespace {
std::string NameOf(TipType tipType) {
  return std::array{"ChooseTip", "AlertTip", "SimpleTip"}.at(static_cast<size_t>(tipType));
}
}  // namespace

void TipItem::OnCreate() {
  const auto onTap = [this](const Ref<SceneObject>& button, Action action) {
    if (button) UGUIEventListener::Get(button)->onClick.Add(this, [action](auto) { action(); });
  };
  if (tipType == TipType::SimpleTip) onTap(background, [this] { Close(true); });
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
