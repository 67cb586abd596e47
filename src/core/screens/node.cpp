/*
 * Runs a screen's life from hidden setup to destruction. `Init` wires the close controls, `Open`
 * shows the object and queues the device's bars, `PlayAnimation` moves it and then calls the
 * matching end action, which on entry requests data. `Close` either plays the exit first or goes
 * straight to `CloseNode`. Nodes affect one another through `NodeManager`: a moving node also
 * moves the one below, and closing hands the current place to another. The bar styles last
 * recorded by `Open` are shared by all nodes.
 */
#include "core/screens/node.h"

#include "core/assets/bundle_manager.h"
#include "core/constants/constant_utils.h"
#include "core/controls/ugui_event_listener.h"
#include "core/eternal_game_object.h"
#include "core/hooks/account_hooks.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/screens/secondary_window.h"
#include "engine/ui/screen.h"
#include "util/log_utils.h"

REFLECT(Node, HotFixBaseInheritMono, isRecordTrack, statuBarStyle, NavBarStyle, main, animationMian, btnClose,
        maskLayer, isClickMaskClose, isRespondDeviceKeyboard, UIAdapt, Init, Open, EnterAnimationEndAction,
        ExitAnimationEndAction, RequestData, PhysicClose, Close)

namespace {

constexpr float kTopGap = 30, kCutOutTopGap = 135, kHomeCutOutTopGap = 10;
constexpr double kSecondsFromExitToDestruction = 0.1;

struct BarStyles {
  NaviBarStyle navigation = NaviBarStyle::Hide;
  StatuBarFontStyle status = StatuBarFontStyle::Hide;
};

/// Sets the device's bars for `node`, or for whichever node is on top at the frame's end.
Routine SetStatus(Ref<Node> node) {
  // Waiting lets the frame's other openings and closings happen first, so the top node looked up
  // next is the one that remains.
  co_await EndOfFrame();
  if (node.IsEmpty()) node = NodeManager::GetLastNode(false, true);
  // `NoEffect` leaves the bars as the previous node set them.
  if (!node || node->NavBarStyle == NaviBarStyle::NoEffect) co_return;
  RuntimeTool::SetStatusBarActivity(node->NavBarStyle == NaviBarStyle::Show, true,
                                    node->statuBarStyle == StatuBarFontStyle::Light,
                                    node->statuBarStyle != StatuBarFontStyle::Hide);
}

/// A node that goes without its exit movement does not pull back the one that it pushed aside, so this puts it back.
Routine ReturnIfLeftAside(Ref<Node> node) {
  co_await node->WaitUntilSwitchAnimationCompleted();
  // Checked after the wait, since the node may have started to leave or been covered in the
  // meantime.
  if (!node->animationMian || node->IsLeaving() || node != NodeManager::GetLastNode()) co_return;
  if (node->GetComponentInChildren<SecondaryWindow>()) co_return;
  const Ref<SceneObject> panel = node->animationMian->Host();
  const Vec2 push(ConstantUtils::MoveScreeCoe * EternalGameObject::CanvasWidth(), 0);
  // Half the push is the threshold that tells a panel left aside from one in place: with a push of
  // 300, a panel at -300 returns to 0 and one at -100 stays.
  if (panel->AnchoredPosition().x < -push.x / 2) panel->SetAnchoredPosition(panel->AnchoredPosition() + push);
}

}  // namespace

void Node::UIAdapt() {
  if (!main) return;
  float gap = kTopGap;
  if (ThirdPartySdkManager::Instance()->GetDevicesType())
    gap = Name() == HomeScreen::kNodeName ? kHomeCutOutTopGap : kCutOutTopGap;
  // Only the top edge moves down: by 30 as a rule, or, where `GetDevicesType` holds, by 135, and
  // by 10 for the home screen.
  main->SetOffsets({0, 0}, {0, -gap});
}

void Node::UIAdaptBySafeArea() {
  if (!main) return;
  const Rect safeArea = Screen::SafeArea();
  const Vec2 canvas(EternalGameObject::CanvasWidth(), EternalGameObject::CanvasHeight());
  main->SetAnchors(safeArea.Min() / canvas, safeArea.Max() / canvas);
  main->SetOffsets({0, 0}, {0, 0});
}

void Node::Init() {
  FrameworkNecessaryUtils::Log(Name() + "：Init");
  if (Name() != AccountHooks::kStartAgreementNode) UIAdapt();
  const auto close = [this](auto) { Close(true); };
  if (isClickMaskClose && maskLayer) UGUIEventListener::Get(maskLayer)->onClick.Add(this, close);
  if (btnClose) UGUIEventListener::Get(btnClose)->onClick.Add(this, close);
  // Hidden until `Open`, which is what makes it active.
  SetActive(false);
}

void Node::Open() {
  FrameworkNecessaryUtils::Log(Name() + "：Open");
  SetActive(true);
  if (isRecordTrack) RuntimeTool::RecordTrack(Name());
  // Runs on the lasting object, so the routine does not depend on this node staying active until
  // the frame ends.
  EternalGameObject::Instance()->StartRoutine(SetStatus(this));
  Service<BarStyles>() = {NavBarStyle, statuBarStyle};
}

void Node::EnterAnimationEndAction() { RequestData(); }

void Node::PhysicClose() { Close(true); }

// An active close plays the exit if there is one, and a repeated one is ignored while the node is
// leaving. A close with false skips the movement and destroys even a node that is already leaving.
void Node::Close(bool isActiveClose) {
  FrameworkNecessaryUtils::Log(Name() + "：Close");
  if (!IsAlive() || (isActiveClose && isLeaving)) return;
  if (isActiveClose && animationMian && animationMian->exitAnimationType != NodeSwitchAnimationType::None) {
    // The node outlives its exit by a tenth of a second. If another movement is still running,
    // `PlayAnimation` refuses, `isLeaving` stays false and the node remains open, so a later press
    // can try again.
    isLeaving =
        PlayAnimation(false, [this] { DelayReal(this, kSecondsFromExitToDestruction, [this] { CloseNode(true); }); });
    if (!isLeaving) return;
  } else {
    CloseNode(isActiveClose);
  }
  NodeManager::CurrentNode() = NodeManager::GetLastNode(false, false);
}

// The check for a panel left aside runs on the new top node, as this one is being destroyed. After
// a close with false the bars are left alone.
void Node::CloseNode(bool isActiveClose) {
  Host()->Destroy();
  if (const Ref<Node> top = NodeManager::GetLastNode()) top->StartRoutine(ReturnIfLeftAside(top));
  RefreshStatus(isActiveClose);
}

bool Node::PlayAnimation(bool isEnter, Action callback) {
  // Holds a reference because `callback` may do away with the node, which is why it is tested
  // again before the end action.
  const Action finished = [node = Ref<Node>(this), isEnter, callback] {
    if (callback) callback();
    if (node) isEnter ? node->EnterAnimationEndAction() : node->ExitAnimationEndAction();
  };
  if (!animationMian) {
    finished();
    return true;
  }
  // Refuses before the node below is touched, so a rejected call does not shift that one by
  // itself.
  if (animationMian->isSwitchAnimPlaying) return false;
  PlayLastButOneNodeAnim(isEnter);
  return isEnter ? animationMian->PlayEnterAnimation(finished) : animationMian->PlayExitAnimation(finished);
}

void Node::EnterAtOnce() {
  if (animationMian) animationMian->enterAnimationType = NodeSwitchAnimationType::None;
  PlayAnimation(true);
}

void Node::PlayLastButOneNodeAnim(bool isOpen) const {
  const Ref<Node> below = NodeManager::GetLastButOneNode(true, true);
  if (!below || below == this || !below->animationMian) return;
  below->animationMian->PlayAnimMoveHalf(isOpen, animationMian, below->animationMian);
}

Routine Node::WaitUntilSwitchAnimationCompleted() {
  // The conditions are tested anew each frame, so the wait also ends when the node or its
  // animation is switched off in mid-movement.
  while (IsActiveAndEnabled() && animationMian && animationMian->IsActiveAndEnabled() &&
         animationMian->isSwitchAnimPlaying) {
    co_await NextFrame();
  }
}

// The refresh applies the style of whichever node is on top, so a covered node's new style does
// not show yet.
void Node::SetStatuBarStyle(StatuBarFontStyle style) {
  statuBarStyle = style;
  RefreshStatus(true);
}

void Node::RefreshStatus(bool isActiveClose) {
  if (isActiveClose) EternalGameObject::Instance()->StartRoutine(SetStatus(nullptr));
}

// Both read what the last `Open` recorded; `SetStatuBarStyle` does not alter that record.
NaviBarStyle Node::CurNavBarStyle() { return Service<BarStyles>().navigation; }
StatuBarFontStyle Node::CurStatusBarStyle() { return Service<BarStyles>().status; }

SpritePtr Node::GetSpriteByDefaultAB(const std::string& spriteName) const {
  return BundleManager::Instance()->GetSprite(spriteName, spriteAB);
}

Json Node::GetJsonData(const std::string& jsonName) const {
  return BundleManager::Instance()->GetCommonJsonData(jsonName, directoryPath + "/" + nodePath);
}

Ref<SceneObject> Node::GetPrefab(const std::string& gameObjectName, const Ref<SceneObject>& parent) const {
  return BundleManager::Instance()->GetGameObjectByUI(directoryPath + "/" + nodePath + "/" + gameObjectName + "/Prefab",
                                                      parent);
}
