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

/// The layer on top within `screen`: of the sheets, dialogs, panels, cards and windows shown there, the last in the
/// scene's order, which is the one drawn on top. A window that has handed the key to one opened over it is passed over.
Ref<Component> TopLayer(SceneObject& screen) {
  Ref<Component> top;
  for (const Ref<Component>& part : screen.GetComponentsInChildren<Component>()) {
    if (const auto* window = dynamic_cast<const SecondaryWindow*>(part.Get())) {
      if (window->isRespondDeviceKeyboard) top = part;
    } else if (dynamic_cast<const BackLayer*>(part.Get()) && !part->GetComponent<SecondaryWindow>()) {
      top = part;
    }
  }
  return top;
}

/// Closes `layer` alone, as its own close control would.
void CloseLayer(Component& layer) {
  if (auto* window = dynamic_cast<SecondaryWindow*>(&layer)) return window->Close();
  static_cast<BackLayer&>(layer).TakeBack();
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

  // One press closes one thing, the topmost: a layer over the top screen, else the screen.
  const Ref<Node> top = NodeManager::GetLastNode(false, true);
  const Ref<Page> page = PageManager::Instance()->currentPage;
  if (const Ref<Component> layer = top ? TopLayer(*top->Host()) : page ? TopLayer(*page->Host()) : Ref<Component>()) {
    backKey.quitTipShow = false;
    return CloseLayer(*layer);
  }
  if (top && !top->isRespondDeviceKeyboard) return;
  if (!top) {
    if (page) page->PhysicClose();
    return;
  }
  if (IsHome(*top)) return AskBeforeQuitting(backKey);
  backKey.quitTipShow = false;
  top->PhysicClose();
}

}  // namespace InputUtils
