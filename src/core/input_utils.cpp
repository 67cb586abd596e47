#include "core/input_utils.h"

#include "core/constants/language_constant_utils.h"
#include "core/screens/back_layer.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/screens/page_manager.h"
#include "core/screens/secondary_window.h"
#include "core/tips/tip_manager.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace InputUtils {
namespace {

constexpr float kSecondsToPressAgain = 3;

bool IsHome(const Node& node) {
  const TypeInfo* home = TypeInfo::Find(HomeScreen::kNodeName);
  return home && node.GetType().Is(*home);
}

void AskBeforeQuitting(BackKey& backKey) {
  if (backKey.quitTipShow) return Engine::Quit();
  if (backKey.closeHomePanel && backKey.closeHomePanel()) return;
  backKey.quitTipShow = true;
  const Callback<> forget(AppLifetime(), [&backKey] { backKey.quitTipShow = false; });
  TipManager::Instance()->OpenTip(TipType::SimpleTip, LanguageConstantUtils::TipLanguage118, kSecondsToPressAgain,
                                  forget);
  // Another simple tip would replace this one without running its action.
  DelayReal(AppLifetime(), kSecondsToPressAgain, forget);
}

/// Whether a panel over the top screen answers the back key itself, so that one press closes only that panel.
bool APanelTakesTheKey() {
  const auto windows = PageManager::Instance()->Host()->GetComponentsInChildren<SecondaryWindow>();
  return !windows.empty() && windows.back()->isRespondDeviceKeyboard && windows.back()->LastIsSelf();
}

}  // namespace

bool OnPress(int index) { return index == 0 && Service<Input>().PointerPressed(); }
bool OnHeld(int index) { return index == 0 && Service<Input>().PointerHeld(); }
bool OnLift(int index) { return index == 0 && Service<Input>().PointerReleased(); }
Vec2 GetTouchPosition(int) { return Service<Input>().PointerPosition(); }
Vec2 GetTouchDeltaPosition(int) { return Service<Input>().PointerDelta(); }
int GetTouchCount() { return Service<Input>().TouchCount(); }
bool TriggeredByFirstPointer(const PointerEvent& eventData) { return eventData.position == GetTouchPosition(0); }

void GetTouchEscape() {
  BackKey& backKey = BackKey::Current();
  if (!Service<Input>().BackPressed() || backKey.ProhibitDeviceBack) return;
  const Ref<TipItem> tip = TipManager::Instance()->GetCurrentShowTip();
  if (tip && tip->tipType != TipType::SimpleTip) return TipManager::Instance()->CloseTargetTip(tip);

  const Ref<Node> top = NodeManager::GetLastNode(false, true);
  if (APanelTakesTheKey()) return;
  const Ref<Page> page = PageManager::Instance()->currentPage;
  if (top && !top->isRespondDeviceKeyboard) return;
  // What lies over the top screen closes before the screen does.
  if (const Ref<BackLayer> layer = top    ? BackLayer::TopWithin(*top->Host())
                                   : page ? BackLayer::TopWithin(*page->Host())
                                          : Ref<BackLayer>()) {
    backKey.quitTipShow = false;
    return layer->TakeBack();
  }
  if (!top) {
    if (page) page->PhysicClose();
    return;
  }
  if (IsHome(*top)) return AskBeforeQuitting(backKey);
  backKey.quitTipShow = false;
  top->PhysicClose();
}

}  // namespace InputUtils
