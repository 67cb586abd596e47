/*
 * Shows and hides a panel lying over a node or another window. Enabling the object fills in
 * missing references, pushes the layer below aside and plays the entry; `Close` brings that layer
 * back, moves the panel out and runs `action`. The back key flag of the layer below is switched
 * along the way.
 */
#include "core/screens/secondary_window.h"

#include "core/controls/ugui_event_listener.h"
#include "core/screens/page_manager.h"

REFLECT(SecondaryWindow, HotFixBaseInheritMono, baseNode, btnClose, lastWindow, switchAnimation,
        isRespondDeviceKeyboard, isPlayNodeCa, Close)

void SecondaryWindow::OnEnable() {
  HOTFIX();
  if (!baseNode) baseNode = GetComponentInParent<Node>();
  if (!switchAnimation) switchAnimation = GetComponent<UISwitchAnimation>();
  // Subclasses prepare their content before anything moves.
  OnEnableImpl();
  PlayLastAnim(true);
  if (switchAnimation) switchAnimation->PlayEnterAnimation();
}

void SecondaryWindow::OnStart() {
  HOTFIX();
  if (!btnClose) return;
  auto& onClick = UGUIEventListener::Get(btnClose)->onClick;
  // Earlier listeners are dropped, so one click closes the window once.
  onClick.Clear();
  onClick.Add(this, [this](auto) { Close(); });
}

// The back key reaches a window through the one road of every layer, `InputUtils::GetTouchEscape`.
void SecondaryWindow::Update() { UpdateImpl(); }

void SecondaryWindow::Close() {
  HOTFIX();
  PlayLastAnim(false);
  if (switchAnimation && switchAnimation->ValidEnterAnimation()) {
    // The object must stay active until the exit has played, so hiding waits for its end.
    switchAnimation->PlayExitAnimation(Callback<>(this, [this] { SetActive(false); }));
  } else {
    SetActive(false);
  }
  // Does not wait for the exit movement: the window may still be visible when this runs.
  action();
}

bool SecondaryWindow::LastIsSelf() {
  HOTFIX_VALUE();
  const auto windows = PageManager::Instance()->Host()->GetComponentsInChildren<SecondaryWindow>();
  if (windows.empty() || windows.back() != this) return false;
  const Ref<Node> top = NodeManager::GetLastNode(false, true);
  // Being the last window is not enough: one inside a lower node answers false. With no node open,
  // the last window counts as top.
  return !top || Host()->IsInside(top->Host());
}

void SecondaryWindow::PlayLastAnim(bool isOpen) {
  HOTFIX(isOpen);
  if (lastWindow) {
    const auto lastAnim = lastWindow->GetComponent<UISwitchAnimation>();
    if (!lastAnim) return;
    lastWindow->isRespondDeviceKeyboard = !isOpen;
    lastAnim->PlayAnimMoveHalf(isOpen, switchAnimation, lastAnim);
  } else if (baseNode && baseNode->animationMian && switchAnimation) {
    baseNode->isRespondDeviceKeyboard = !isOpen;
    // `isPlayNodeCa` governs only the movement; the node's back key flag has been switched either
    // way.
    if (isPlayNodeCa) baseNode->animationMian->PlayAnimMoveHalf(isOpen, switchAnimation, baseNode->animationMian);
  }
}
